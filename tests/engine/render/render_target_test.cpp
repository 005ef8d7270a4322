// Render targets: a scene drawn off-screen, read back top to bottom and saved as an RGB file.
#include "engine/render/render_target.h"

#include <gtest/gtest.h>
#include <spng.h>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_system.h"
#include "tests/support/render_test_support.h"

namespace {

using namespace render_test;

// A 64 × 64 picture: red above, blue below.
class RenderTargetTest : public GlTest {
  protected:
    // With the anchor at (0, 0) a sprite's position is its lower-left corner, and y grows upwards:
    // red fills y 32..64 and blue y 0..32, both across x 0..64. The expected colours in the tests
    // follow from this split.
    void SetUp() override {
        GlTest::SetUp();
        scene = engine::Node::create();
        auto band = [&](engine::Color4B colour, float y) {
            auto* s = engine::Sprite::createWithTexture(
                engine::Texture::create(solidImage(64, 32, colour)));
            s->setAnchor({0, 0});
            s->setPosition(0, y);
            scene->addChild(s);
        };
        band(kRed, 32);
        band(kBlue, 0);
    }
    // Draws the scene between begin and end, which send the drawing to the target instead of the
    // screen, then flushes the renderer so that no queued quad is missing when the pixels are
    // read.
    engine::Image capture(engine::RenderTarget* target) {
        target->begin();
        target->visit(scene.get());
        target->end();
        renderer().flush();
        return target->readImage();
    }
    // The reference held here keeps the scene alive for the whole test, however many targets draw
    // it.
    engine::RefPtr<engine::Node> scene;
};

TEST_F(RenderTargetTest, ReadsBackTheSceneWithTheTopRowFirst) {
    engine::RenderTarget* target = engine::RenderTarget::create(64, 64);
    ASSERT_TRUE(target);
    // A 64 × 64 target centred on (32, 32) shows x and y 0..64, exactly the two bands.
    target->setPosition({32, 32});
    engine::Image image = capture(target);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    // GL itself reads rows from the bottom up, so without a flip on the way these two colours
    // would change places.
    EXPECT_TRUE(near(image.pixel(10, 0), kRed));
    EXPECT_TRUE(near(image.pixel(10, 63), kBlue));
    // The screen itself was not drawn on.
    EXPECT_TRUE(near(frame().pixel(10, 0), kBlack));
}

TEST_F(RenderTargetTest, ShowsTheWorldAreaCentredOnItsPosition) {
    // A 32 × 32 target reaches 16 units each way from its position. At (16, 32) it shows y 16..48,
    // so the edge between the bands at y = 32 falls on its middle row.
    const struct {
        engine::Vec2 position;
        engine::Color4B top, bottom;
    } cases[] = {
        {{16, 48}, kRed, kRed},                    // the upper-left quarter
        {{48, 16}, kBlue, kBlue},                  // the lower-right quarter
        {{16, 32}, kRed, kBlue},                   // across the middle
        {{100, 100}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // nothing there: transparent
    };
    for (const auto& c : cases) {
        engine::RenderTarget* target = engine::RenderTarget::create(32, 32);
        target->setPosition(c.position);
        engine::Image image = capture(target);
        // Rows 1 and 30 lie one in from the target's top and bottom rows, clear of its very edge.
        EXPECT_TRUE(near(image.pixel(16, 1), c.top)) << c.position.x << ", " << c.position.y;
        EXPECT_TRUE(near(image.pixel(16, 30), c.bottom)) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(RenderTargetTest, TheSavedFileIsRgbOfTheTargetsSizeWithTheTopOfThePictureFirst) {
    TempDir dir;
    engine::FileSystem::instance().setWritableFolder(dir.path());
    engine::RenderTarget* target = engine::RenderTarget::create(64, 48);
    target->setPosition({32, 32});  // rows 8..56 of the world: red over blue
    ASSERT_TRUE(engine::savePng(capture(target), dir.file("Image_Save.png")));
    // The file system is one shared instance, so the folder set above would otherwise carry over
    // into later tests.
    engine::FileSystem::instance().setWritableFolder({});

    std::vector<std::uint8_t> bytes = readBytes(dir.file("Image_Save.png"));
    // The file is decoded with libspng directly, so the header is checked as it was stored and not
    // as the engine's own loader would present it.
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    ASSERT_EQ(spng_get_ihdr(ctx, &ihdr), 0);
    // Three bytes a pixel without row padding, 64 × 48 × 3 = 9216; libspng refuses a buffer
    // smaller than the decoded picture.
    std::vector<std::uint8_t> rgb(64 * 48 * 3);
    ASSERT_EQ(spng_decode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_RGB8, 0), 0);
    spng_ctx_free(ctx);
    // The colour type has to come from the header, since decoding to RGB8 would drop an alpha
    // channel without a trace.
    EXPECT_EQ(ihdr.color_type, SPNG_COLOR_TYPE_TRUECOLOR);
    EXPECT_EQ(ihdr.width, 64u);
    EXPECT_EQ(ihdr.height, 48u);
    auto pixel = [&](int x, int y) {
        // The file carries no alpha, so 255 is filled in to compare with the opaque test colours.
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 64 + x) * 3];
        return engine::Color4B{p[0], p[1], p[2], 255};
    };
    // Row 0 lies just under y = 56, in the red band, and row 47 just above y = 8, in the blue one.
    EXPECT_TRUE(near(pixel(5, 0), kRed));
    EXPECT_TRUE(near(pixel(5, 47), kBlue));
}

TEST(RenderTargetWithoutGl, RefusesAbsurdSizesAndOtherwiseReadsBackNothing) {
    engine::Runtime runtime;
    LogCapture log;
    EXPECT_FALSE(engine::RenderTarget::create(0, 10));
    // One past the limit, the smallest side that must be refused for being too large.
    EXPECT_FALSE(engine::RenderTarget::create(10, engine::kMaxImageSide + 1));
    engine::RenderTarget* target = engine::RenderTarget::create(16, 16);
    ASSERT_TRUE(target);
    // A target of sensible size exists even without a context, and the whole drawing sequence must
    // be callable on it; only the image read back stays empty.
    target->begin();
    target->visit(engine::Node::create());
    target->end();
    EXPECT_TRUE(target->readImage().empty());
    // This asks for at least one logged line and does not tell which of the calls above wrote it.
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
