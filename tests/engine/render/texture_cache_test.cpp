// The texture cache: one load per name, emptying that spares held textures, bad files refused.
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program_cache.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/file_system.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Color4B;
using engine::TextureCache;
using render_test::LogCapture;
using render_test::TempDir;

// The runtime is declared first, so it exists before SetUp asks for the file system and is
// destroyed after the asset folder. Being new for each test, it also lets the tests expect exact
// cache sizes.
class TextureCacheTest : public ::testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override { engine::FileSystem::instance().setAssetRoot(assets.path()); }
    TempDir assets;
};

TEST_F(TextureCacheTest, LoadsAFileOnceAndKeepsItsName) {
    render_test::writeSolidPng(assets.file("a.png"), 4, 3, {255, 0, 0, 255});
    engine::Texture* first = TextureCache::instance().load("a.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(TextureCache::instance().load("a.png"), first);
    EXPECT_EQ(TextureCache::instance().size(), 1u);
    EXPECT_EQ(first->contentSize(), (engine::Size{4, 3}));
    EXPECT_EQ(first->file(), "a.png");
    // Names are exact: another spelling is another (missing) file.
    LogCapture log;
    EXPECT_FALSE(TextureCache::instance().load("A.png"));
}

TEST_F(TextureCacheTest, EmptyingSparesHeldTexturesAndTheNextLoadReadsTheFileAgain) {
    render_test::writeSolidPng(assets.file("a.png"), 2, 2, {255, 0, 0, 255});
    engine::RefPtr<engine::Texture> held = TextureCache::instance().load("a.png");
    ASSERT_TRUE(held);
    TextureCache::instance().clear();
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    // The pool has not been drained since the load, so it still counts as one holder.
    EXPECT_EQ(held->referenceCount(), 2);  // ours and the pool's, not the cache's
    EXPECT_EQ(held->image().pixel(0, 0), (Color4B{255, 0, 0, 255}));

    // The same name now holds blue, so the colour tells a fresh read of the file from a remembered
    // picture.
    render_test::writeSolidPng(assets.file("a.png"), 2, 2, {0, 0, 255, 255});
    engine::Texture* again = TextureCache::instance().load("a.png");
    ASSERT_TRUE(again);
    // The held texture is still alive, so its address cannot have been reused and a different
    // pointer really means a different texture.
    EXPECT_NE(again, held.get());
    EXPECT_EQ(again->image().pixel(0, 0), (Color4B{0, 0, 255, 255}));
}

TEST_F(TextureCacheTest, AMissingOrBrokenFileGivesNoTextureAndOneLogLineNamingIt) {
    // The first file starts like a PNG and then breaks off, the second has no PNG signature at
    // all. The list below adds a name with no file and one that climbs out of the asset folder.
    render_test::writeBytes(assets.file("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    render_test::writeBytes(assets.file("text.png"), {'h', 'e', 'l', 'l', 'o'});
    for (const char* name : {"missing.png", "broken.png", "text.png", "../escape.png"}) {
        LogCapture log;
        EXPECT_FALSE(TextureCache::instance().load(name)) << name;
        // The capture is made anew for each name, so the count belongs to this load alone.
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(log.countContaining(name), 1u) << name;
    }
    EXPECT_EQ(TextureCache::instance().size(), 0u);
}

// Room for `pictures` more pictures of 16 x 16 beside whatever else the process holds.
std::size_t budgetFor(int pictures) {
    // A picture takes 16 * 16 * 4 = 1024 bytes, so room for three is 3072 above what is alive now.
    // Call it before loading the pictures it is to make room for, or they are counted twice.
    return engine::Texture::liveBytes() + static_cast<std::size_t>(pictures) * 16 * 16 * 4;
}

TEST_F(TextureCacheTest, OverTheBudgetTheLongestUnaskedForPictureNoSpriteHoldsGoesFirst) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        render_test::writeSolidPng(assets.file(name), 16, 16, {1, 2, 3, 255});
    TextureCache& cache = TextureCache::instance();
    cache.setBudget(budgetFor(3));
    ASSERT_TRUE(cache.load("a.png"));
    engine::RefPtr<engine::Texture> held = cache.load("b.png");
    ASSERT_TRUE(cache.load("c.png"));
    // Drops the pool's references, leaving a and c to the cache alone while b is also held by the
    // test. Without this all three would still look held and none could go.
    engine::AutoreleasePool::instance().drain();
    ASSERT_TRUE(cache.load("a.png"));  // asked for again: now c is the longest unasked-for
    LogCapture log;
    // A fourth picture exceeds the room for three. By last request the order is b, c, a; b is
    // held, so c is the one to go.
    EXPECT_TRUE(cache.load("d.png"));
    // Put back before the ASSERT below, which leaves the test at once when it fails.
    cache.setBudget(TextureCache::kDefaultBudgetBytes);
    // The file is still on disk, so this also relies on find looking only in the cache and never
    // loading.
    EXPECT_FALSE(cache.find("c.png"));
    EXPECT_TRUE(cache.find("a.png") && cache.find("b.png") && cache.find("d.png"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("budget"), 1u);
    EXPECT_EQ(log.countContaining("d.png"), 1u);
}

TEST_F(TextureCacheTest, APictureThatCannotFitBesideTheHeldOnesIsRefusedAndNamed) {
    for (const char* name : {"a.png", "b.png", "c.png"})
        render_test::writeSolidPng(assets.file(name), 16, 16, {1, 2, 3, 255});
    TextureCache& cache = TextureCache::instance();
    // Room for two, and both are held below, so there is nothing the cache could let go to make
    // room for c.
    cache.setBudget(budgetFor(2));
    engine::RefPtr<engine::Texture> a = cache.load("a.png"), b = cache.load("b.png");
    LogCapture log;
    EXPECT_FALSE(cache.load("c.png"));
    cache.setBudget(TextureCache::kDefaultBudgetBytes);
    EXPECT_EQ(cache.size(), 2u);  // nothing on screen lost its picture
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("c.png"), 1u);
    EXPECT_EQ(log.countContaining("budget"), 1u);
}

// Needs the GL fixture because it draws with the texture instead of only inspecting it.
class HeldTextureTest : public render_test::GlTest {};

TEST_F(HeldTextureTest, AHeldTextureStillDrawsAfterTheCacheIsEmptied) {
    TempDir assets;
    engine::FileSystem::instance().setAssetRoot(assets.path());
    render_test::writeSolidPng(assets.file("green.png"), 2, 2, {0, 255, 0, 255});
    engine::RefPtr<engine::Texture> held = TextureCache::instance().load("green.png");
    ASSERT_TRUE(held);
    TextureCache::instance().clear();
    engine::RefPtr<engine::ProgramState> state =
        engine::ProgramState::create(engine::ShaderProgramCache::instance().standardSprite());
    engine::Quad quad;
    const engine::Vec2 corners[4] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    for (int i = 0; i < 4; ++i) {
        // The corners run lower left, lower right, upper left, upper right. Odd ones take u = 1
        // and the first two take v = 1, because v counts down from the picture's top row while y
        // counts up.
        quad.corners[i] = {
            corners[i], i % 2 ? 1.0f : 0.0f, i < 2 ? 1.0f : 0.0f, {255, 255, 255, 255}};
    }
    renderer().drawQuad(held.get(), state.get(), quad);
    EXPECT_TRUE(render_test::near(frame().pixel(32, 32), {0, 255, 0, 255}));
    // The temporary folder goes away with this test, so the asset root must not keep naming it.
    engine::FileSystem::instance().setAssetRoot({});
}

}  // namespace
