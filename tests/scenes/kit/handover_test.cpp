// A scene whose assets are still on their way is not built early: the hand-over waits under the
// waiting picture and goes on by itself when they are in; a later hand-over replaces a waiting one.
#include "scenes/kit/handover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes.h"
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

}  // namespace
