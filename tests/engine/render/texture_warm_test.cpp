// Warming the texture cache ahead: a budget of time a call, in order, never at another picture's
// cost, and only for groups that arrive after the warm was asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/asset_groups.h"
#include "engine/storage/file_system.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::TextureCache;
using render_test::LogCapture;
using render_test::TempDir;

class TextureWarmTest : public ::testing::Test {
  protected:
    engine::Runtime runtime_;
    TempDir assets;
    TextureCache& cache = TextureCache::instance();

    void SetUp() override {
        engine::FileSystem::instance().setAssetRoot(assets.path());
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            render_test::writeSolidPng(assets.file(name), 16, 16, {1, 2, 3, 255});
    }
    void TearDown() override {
        engine::assetGroupArrived("later");
        cache.setBudget(TextureCache::kDefaultBudgetBytes);
    }
};

TEST_F(TextureWarmTest, NoTimeLeftLoadsOneACallInTheOrderAskedAndSkipsWhatIsInOrQueued) {
    ASSERT_TRUE(cache.load("b.png"));
    const std::vector<std::string> files = {"c.png", "b.png", "a.png", "c.png", "d.png"};
    cache.warm(files);
    EXPECT_EQ(cache.warmQueued(), 3u);  // c, a, d

    const std::vector<std::vector<const char*>> inAfterEachCall = {
        {"b.png", "c.png"}, {"b.png", "c.png", "a.png"}, {"b.png", "c.png", "a.png", "d.png"}};
    for (const auto& in : inAfterEachCall) {
        EXPECT_EQ(cache.warmSome(0), 1u);
        EXPECT_EQ(cache.size(), in.size());
        for (const char* name : in) EXPECT_TRUE(cache.find(name)) << name;
    }
    EXPECT_EQ(cache.warmQueued(), 0u);
    EXPECT_EQ(cache.warmSome(0), 0u);
}

TEST_F(TextureWarmTest, TimeEnoughLoadsTheWholeQueueInOneCall) {
    const std::vector<std::string> files = {"a.png", "b.png", "c.png", "d.png"};
    cache.warm(files);
    EXPECT_EQ(cache.warmSome(60), 4u);
    EXPECT_EQ(cache.size(), 4u);
}

TEST_F(TextureWarmTest, AWarmLoadLetsNoPictureGoAndAMissingOneIsLeftToItsAsk) {
    // Room for two: one held, one only the cache keeps.
    cache.setBudget(engine::Texture::liveBytes() + 2 * 16 * 16 * 4);
    engine::RefPtr<engine::Texture> held = cache.load("a.png");
    ASSERT_TRUE(cache.load("b.png"));
    engine::AutoreleasePool::instance().drain();
    LogCapture log;
    const std::vector<std::string> files = {"missing.png", "c.png"};
    cache.warm(files);
    cache.warmSome(60);
    EXPECT_TRUE(cache.find("b.png"));  // an ask would have let it go for c
    EXPECT_FALSE(cache.find("c.png"));
    EXPECT_EQ(cache.warmQueued(), 0u);
    EXPECT_TRUE(log.lines().empty());
    // Asked for, the picture makes its room as ever, and a missing one is named.
    EXPECT_TRUE(cache.load("c.png"));
    EXPECT_FALSE(cache.load("missing.png"));
    EXPECT_EQ(log.countContaining("missing.png"), 1u);
}

TEST_F(TextureWarmTest, AnArrivalWarmsWhatThePicturesSayThenButGroupsInAlreadyWarmNothing) {
    std::vector<std::string> pictures = {"a.png"};
    int asked = 0;
    auto lister = [&] {
        ++asked;
        return pictures;
    };
    const char* const inAlready[] = {"title"};
    cache.warmOnArrival(inAlready, lister);

    engine::expectAssetGroup("later");
    const char* const later[] = {"title", "later"};
    cache.warmOnArrival(later, lister);
    EXPECT_EQ(cache.warmSome(60), 0u);  // still on its way
    pictures = {"c.png", "d.png"};      // the scene's choices changed meanwhile
    engine::assetGroupArrived("later");
    EXPECT_EQ(cache.warmSome(60), 2u);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(cache.find("c.png") && cache.find("d.png"));
    EXPECT_FALSE(cache.find("a.png"));
    EXPECT_EQ(cache.warmSome(60), 0u);  // once only
    EXPECT_EQ(asked, 1);
}

TEST_F(TextureWarmTest, EmptyingTheCacheDropsWhatWasQueued) {
    const std::vector<std::string> files = {"a.png", "b.png"};
    cache.warm(files);
    cache.clear();
    EXPECT_EQ(cache.warmQueued(), 0u);
    EXPECT_EQ(cache.warmSome(60), 0u);
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
