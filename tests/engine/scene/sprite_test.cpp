// Sprites without drawing: how each creator sets the picture, and replacing it by file name.
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/program_state.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/sprite_frame.h"
#include "engine/storage/file_system.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using namespace render_test;

class SpriteTest : public ::testing::Test {
  protected:
    // The engine is a member, so it exists before SetUp() reaches for the file system's shared
    // instance, and it outlives the folder declared after it.
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        // The two pictures differ in both width and height, so a size kept from the wrong picture
        // cannot pass unnoticed.
        writeSolidPng(assets.file("wide.png"), 20, 10, kRed);
        writeSolidPng(assets.file("tall.png"), 6, 30, kGreen);
        engine::FileSystem::instance().setAssetRoot(assets.path());
    }
    TempDir assets;
};

TEST_F(SpriteTest, EachCreatorShowsItsPictureAtItsRectangle) {
    // Loading through the cache first gives the pointer that the sprites made from the file name
    // must share. A second copy of the picture would fail the texture comparison below.
    engine::Texture* wide = engine::TextureCache::instance().load("wide.png");
    ASSERT_TRUE(wide);
    auto* frame = engine::SpriteFrame::create(wide, Rect(2, 1, 8, 4), true);
    const struct {
        const char* what;
        Sprite* sprite;
        Rect rect;
        bool rotated;
    } cases[] = {
        {"file", Sprite::create("wide.png"), Rect(0, 0, 20, 10), false},
        {"file and rectangle", Sprite::create("wide.png", Rect(5, 0, 5, 5)), Rect(5, 0, 5, 5),
         false},
        {"texture", Sprite::createWithTexture(wide), Rect(0, 0, 20, 10), false},
        {"texture and rectangle", Sprite::createWithTexture(wide, Rect(1, 2, 3, 4)),
         Rect(1, 2, 3, 4), false},
        {"texture, rectangle, turned", Sprite::createWithTexture(wide, Rect(1, 2, 3, 4), true),
         Rect(1, 2, 3, 4), true},
        {"sprite frame", Sprite::createWithSpriteFrame(frame), Rect(2, 1, 8, 4), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.sprite) << c.what;
        EXPECT_EQ(c.sprite->texture(), wide) << c.what;
        EXPECT_EQ(c.sprite->textureRect(), c.rect) << c.what;
        EXPECT_EQ(c.sprite->isTextureRectRotated(), c.rotated) << c.what;
        // The size equals the rectangle as given, even for turned pictures: the frame's 8 × 4 is
        // not swapped to 4 × 8.
        EXPECT_EQ(c.sprite->contentSize(), c.rect.size) << c.what;
        // Sprites made from a texture or a frame were never told a file name, so the name has to
        // come along with the texture.
        EXPECT_EQ(c.sprite->file(), "wide.png") << c.what;
        EXPECT_TRUE(c.sprite->programState()) << c.what;
    }
    // Index 5 is the sprite frame row, the last in the table. A row put in before it would shift
    // this index.
    EXPECT_EQ(cases[5].sprite->spriteFrame(), frame);
}

TEST_F(SpriteTest, CreatorsGiveNothingForAPictureThatIsNotThere) {
    LogCapture log;
    EXPECT_FALSE(Sprite::create(""));
    EXPECT_FALSE(Sprite::create("missing.png"));
    EXPECT_FALSE(Sprite::create("missing.png", Rect(0, 0, 1, 1)));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(engine::SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)));
    // Two creators ask for the missing file and each attempt logs it once, so a failed load is
    // reported again the next time.
    EXPECT_EQ(log.countContaining("missing.png"), 2u);
}

TEST_F(SpriteTest, ReplacingThePictureByFileTakesItsSizeAndKeepsTheProgramState) {
    // The sprite starts with a 4 × 4 cut-out, so the new picture has to replace the rectangle as
    // well as the texture; otherwise only a corner of the 6 × 30 picture would show.
    Sprite* sprite = Sprite::create("wide.png", Rect(0, 0, 4, 4));
    ASSERT_TRUE(sprite);
    engine::ProgramState* state = sprite->programState();
    sprite->setTexture("tall.png");
    EXPECT_EQ(sprite->file(), "tall.png");
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 6, 30));
    EXPECT_EQ(sprite->contentSize(), Size(6, 30));
    // The pointer is compared, not the contents: the sprite must go on using the same state object
    // rather than get an equal new one.
    EXPECT_EQ(sprite->programState(), state);

    // A picture that cannot be loaded leaves the one on show.
    LogCapture log;
    // The name, size and rectangle must change only once the load has succeeded, or a failure
    // would leave the old picture under the new name.
    sprite->setTexture("gone.png");
    EXPECT_EQ(sprite->file(), "tall.png");
    EXPECT_EQ(sprite->contentSize(), Size(6, 30));
    EXPECT_EQ(log.countContaining("gone.png"), 1u);
}

TEST_F(SpriteTest, VertexColoursAreTheColourPremultipliedByTheDisplayedOpacity) {
    Sprite* sprite = Sprite::create("wide.png");
    ASSERT_TRUE(sprite);
    sprite->setColor({255, 100, 0});
    sprite->setOpacity(128);
    for (const auto& corner : sprite->quad().corners) {
        // Each channel is multiplied by 128/255: 255 gives 128, 100 gives 50.2 and so 50, and 0
        // stays 0. The alpha is the opacity itself.
        EXPECT_EQ(corner.color, (engine::Color4B{128, 50, 0, 128}));
    }
}

TEST(SpriteFrameCache, FindsFramesByNameAndForgetsThemOnClear) {
    // This test does not use the fixture, so it makes its own engine before it touches the
    // texture, the pool or the cache.
    engine::Runtime runtime;
    auto* texture = engine::Texture::create(solidImage(4, 4, kWhite));
    auto* frame = engine::SpriteFrame::create(texture, Rect(0, 0, 2, 2));
    auto& cache = engine::SpriteFrameCache::instance();
    cache.add("corner", frame);
    EXPECT_EQ(cache.find("corner"), frame);
    // Names are matched by exact case, so a capital letter makes it another name, and an unknown
    // name gives null.
    EXPECT_FALSE(cache.find("Corner"));
    cache.clear();
    EXPECT_FALSE(cache.find("corner"));
}

}  // namespace
