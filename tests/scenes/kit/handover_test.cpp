// A scene whose assets are still on their way is not built early: the hand-over waits under the
// waiting picture and goes on by itself when they are in; a later hand-over replaces a waiting one.
// Once they arrive, its pictures are loaded ahead a few a frame, so its build finds them in.
#include "scenes/kit/handover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/scenes.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/asset_groups.h"
#include "tests/support/game_harness.h"

namespace {

using gametest::GameHarness;

constexpr engine::Vec2 kPlay{550, 300};  // the title's play button, once it has come in

// The groups this test said were coming, and what the waiting picture was told, put back after.
class AssetsOnTheirWay : public testing::Test {
  protected:
    void SetUp() override {
        engine::setAssetWaitListener([this](bool waiting) { told.push_back(waiting); });
    }
    void TearDown() override {
        for (const char* group : {"makeup", "dressup", "showcase"})
            engine::assetGroupArrived(group);
        engine::setAssetWaitListener({});
    }
    std::vector<bool> told;
};

TEST_F(AssetsOnTheirWay, PlayWaitsForTheMakeUpsAssetsThenGoesOnByItself) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    game.seconds(2.5);
    engine::expectAssetGroup("makeup");
    engine::expectAssetGroup("makeup");  // said twice, in once it arrives
    EXPECT_TRUE(kit::sceneAssetsIn(SceneId::Title));
    EXPECT_FALSE(kit::sceneAssetsIn(SceneId::MakeUp));
    EXPECT_FALSE(kit::sceneAssetsIn(SceneId::DressUp));  // it needs the make-up's shared controls

    game.clearEvents();
    game.tap(kPlay);
    game.tap(kPlay);  // a second press while waiting waits the same
    game.seconds(1.0);
    EXPECT_EQ(game.sceneName(), "HelloWorld");
    EXPECT_TRUE(game.events("transition").empty());
    EXPECT_EQ(told, std::vector<bool>{true});
    const std::vector<std::string> said = game.logTexts("makeover");
    EXPECT_EQ(std::count(said.begin(), said.end(),
                         "Ozi_MakeUp waits for its pictures and sounds to come in"),
              1);

    engine::assetGroupArrived("makeup");
    game.seconds(0.6);
    EXPECT_EQ(game.sceneName(), "Ozi_MakeUp");
    ASSERT_EQ(game.events("transition").size(), 1u);
    EXPECT_EQ(game.events("transition")[0].text("to"), "Ozi_MakeUp");
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(AssetsOnTheirWay, GoingHomeWhileTheDressUpWaitsGoesHomeAndForgetsTheDressUp) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    game.seconds(0.1);
    kit::handOverTo(SceneId::MakeUp);
    game.seconds(0.6);
    ASSERT_EQ(game.sceneName(), "Ozi_MakeUp");
    engine::expectAssetGroup("showcase");

    game.clearEvents();
    kit::handOverTo(SceneId::DressUp);
    game.seconds(0.5);
    EXPECT_TRUE(game.events("transition").empty());
    kit::handOverTo(SceneId::Title);
    game.seconds(0.6);
    EXPECT_EQ(game.sceneName(), "HelloWorld");
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // The dress-up's wait ended with the hand-over home: its arrival leads nowhere.
    engine::assetGroupArrived("showcase");
    game.seconds(1.0);
    EXPECT_EQ(game.sceneName(), "HelloWorld");
    ASSERT_EQ(game.events("transition").size(), 1u);
    EXPECT_EQ(game.events("transition")[0].text("to"), "HelloWorld");
}

// Frames until the warm-up has nothing queued, at most `limit`; how many it took.
int framesUntilWarm(GameHarness& game, int limit) {
    int frames = 0;
    do {
        game.frames(1);
        ++frames;
    } while (engine::TextureCache::instance().warmQueued() > 0 && frames < limit);
    return frames;
}

TEST_F(AssetsOnTheirWay, ArrivingScenesAreWarmedAPictureAFrameAndTheirBuildsFindEveryOneIn) {
    for (const char* group : {"makeup", "dressup", "showcase"}) engine::expectAssetGroup(group);
    GameHarness game;
    ASSERT_TRUE(game.launch());
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.setWarmSecondsPerFrame(0);  // one picture a frame
    game.seconds(2.5);                // the title has blinked: all its pictures are in
    const std::size_t title = cache.size();

    engine::assetGroupArrived("makeup");
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        game.frames(1);
        EXPECT_EQ(cache.size(), title + frame);
    }
    const int frames = framesUntilWarm(game, 1000);
    EXPECT_GT(frames, 50);  // the make-up's pictures, one by one
    EXPECT_EQ(cache.warmQueued(), 0u);
    const std::size_t warmed = cache.size();
    kit::handOverTo(SceneId::MakeUp);
    EXPECT_EQ(cache.size(), warmed);  // the build asked for nothing that was not in
    game.seconds(0.6);
    ASSERT_EQ(game.sceneName(), "Ozi_MakeUp");

    // The dress-up wears what the make-up chose by the time its groups arrive.
    OZI_BRIDGE_EYES = 8;
    OZI_BRIDGE_BLUZER = 14;
    engine::assetGroupArrived("dressup");
    game.frames(2);
    EXPECT_EQ(cache.size(), warmed);  // it needs the showcase's group too
    engine::assetGroupArrived("showcase");
    framesUntilWarm(game, 1000);
    EXPECT_EQ(cache.warmQueued(), 0u);
    EXPECT_TRUE(cache.find("ozi_dressup_eye_8.png") && cache.find("ozi_dressup_blush_14.png"));
    const std::size_t both = cache.size();
    EXPECT_GT(both, warmed);
    kit::handOverTo(SceneId::DressUp);
    EXPECT_EQ(cache.size(), both);
    game.seconds(0.6);
    EXPECT_EQ(game.sceneName(), "Ozi_DressUp");
}

TEST_F(AssetsOnTheirWay, ARunWithEveryGroupInFromTheStartWarmsNothing) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    game.seconds(2.5);
    engine::TextureCache& cache = engine::TextureCache::instance();
    EXPECT_EQ(cache.warmQueued(), 0u);
    for (const char* picture : {"ozi_makeup_bg.png", "ozi_dressup_bg.png", "ozi_eye_thumb_1.png"})
        EXPECT_FALSE(cache.find(picture)) << picture;
}

}  // namespace
