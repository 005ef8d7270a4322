// The game's scenes by identity: each is built by buildScene, recognised by its own facade only,
// publishes controls that are its own nodes, and a hand-over to a scene that cannot be built
// leaves the player where they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scene_facade.h"
#include "app/scenes.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_system.h"
#include "scenes/kit/handover.h"
#include "tests/support/game_harness.h"
#include "tests/support/temp_folder.h"

namespace {

using gametest::GameHarness;

// Collects every check a facade makes, and which of them fail.
class RecordingCheck final : public StateCheck {
  public:
    // Both ends count as inside: with low 0 and high 15, the values 0 and 15 pass, while -1 and 16
    // are noted as failed.
    void range(const char* what, long long value, long long low, long long high) override {
        note(what, value >= low && value <= high);
    }
    void oneOf(const char* what, long long value, std::span<const int> allowed) override {
        note(what, std::find(allowed.begin(), allowed.end(), value) != allowed.end());
    }
    void finite(const char* what, float value) override { note(what, std::isfinite(value)); }
    void slider(const char* what, const engine::Slider* slider) override {
        note(what, slider != nullptr);
    }

    std::vector<std::string> checked, failed;

  private:
    // Each check lands in `checked`, and a failing one in `failed` as well, both in the order
    // made, so `failed.front()` is the first check that went wrong.
    void note(const char* what, bool ok) {
        checked.push_back(what);
        if (!ok) failed.push_back(what);
    }
};

// The rows stand in the same order as `gameSceneFacades()`, since the first test pairs the two
// lists by index. A category adds 16 controls, its button and 15 thumbnails, so the make-up's four
// give 64 and 5 more make 69; the dress-up has 8 + 112 = 120.
struct SceneCase {
    SceneId id;
    const char* layer;
    std::size_t controls;  // buttons, arrows and 15 thumbnails a category
};

constexpr SceneCase kScenes[] = {
    {SceneId::Title, "HelloWorld", 4},
    {SceneId::MakeUp, "Ozi_MakeUp", 5 + 4 * 16},
    {SceneId::DressUp, "Ozi_DressUp", 8 + 7 * 16},
};

// Looks at the first child only. A null scene, a scene without children and a first child that is
// no Layer all give null, which the caller has to test for.
engine::Layer* layerOf(engine::Scene* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<engine::Layer*>(scene->children().front().get());
}

TEST(SceneCatalogue, EverySceneIsBuiltByItsIdentityAndOnlyItsOwnFacadeKnowsIt) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    const auto facades = gameSceneFacades();
    // Must stop the test on a mismatch, because the loop below indexes `facades` by the positions
    // of `kScenes`.
    ASSERT_EQ(facades.size(), std::size(kScenes));
    for (std::size_t i = 0; i < std::size(kScenes); ++i) {
        const SceneCase& c = kScenes[i];
        SCOPED_TRACE(c.layer);
        // The scene is never handed to the SceneManager, so this reference is what holds it while
        // its layer is looked at.
        engine::RefPtr<engine::Scene> scene(buildScene(c.id));
        engine::Layer* layer = layerOf(scene.get());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name(), c.layer);
        EXPECT_STREQ(kit::layerName(c.id), c.layer);
        for (std::size_t j = 0; j < facades.size(); ++j) {
            // Over both loops this asks every facade about every scene, nine answers in all, and
            // only the three with equal indexes may be true.
            EXPECT_EQ(facades[j]->isShownBy(*layer), i == j) << facades[j]->name();
        }
        EXPECT_STREQ(facades[i]->name(), c.layer);

        std::vector<SceneControl> controls;
        facades[i]->controls(*layer, controls);
        EXPECT_EQ(controls.size(), c.controls);
        for (const SceneControl& control : controls) {
            ASSERT_NE(control.node, nullptr);
            EXPECT_EQ(control.node->parent(), layer) << control.node->name();
        }

        // A scene just built holds only values its own tables allow.
        RecordingCheck check;
        facades[i]->check(*layer, check);
        // Goes into the same recorder as the scene's own check, so a bad shared value fails this
        // scene's turn too.
        checkSharedState(check);
        // The message is built only when the expectation fails, so `front()` is not called on an
        // empty list.
        EXPECT_TRUE(check.failed.empty()) << check.failed.front();
    }
}

// The horn's two bursts make one item; the three categories that share a file count it once.
TEST(SceneCatalogue, TheDressUpRewardsAreEachBurstFileOnceWithTheBurstsOneItemMakes) {
    const SceneFacade* dressUp = gameSceneFacades()[2];
    std::vector<std::string> files;
    for (const ItemBurst& burst : dressUp->itemBursts()) {
        files.emplace_back(burst.file);
        EXPECT_EQ(burst.perItem, burst.file == "star_earring.plist" ? 2 : 1) << burst.file;
    }
    // Comparing whole vectors also fixes the order and would show a file listed twice.
    EXPECT_EQ(files, (std::vector<std::string>{"Hair_partical.plist", "dress_change_part.plist",
                                               "star_blue.plist", "star_earring.plist",
                                               "Clean_Stars_1.plist"}));
    EXPECT_TRUE(gameSceneFacades()[0]->itemBursts().empty());
}

TEST(SceneCatalogue, AHandOverToASceneThatCannotBeBuiltStaysAndSaysSo) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    game.seconds(0.1);
    testing_support::TempFolder empty;
    // Pictures already in the cache could be found without touching the disk, so it is emptied
    // before the asset root points at an empty folder.
    engine::TextureCache::instance().clear();
    engine::FileSystem::instance().setAssetRoot(empty.path());
    game.clearEvents();
    kit::handOverTo(SceneId::DressUp);
    // The root belongs to a singleton, so it is put back straight after the attempt, before the
    // title runs on.
    engine::FileSystem::instance().setAssetRoot(MAKEOVER_TEST_ASSETS);
    game.seconds(0.6);
    EXPECT_EQ(engine::SceneManager::sceneName(engine::SceneManager::instance().runningScene()),
              "HelloWorld");
    EXPECT_TRUE(game.events("transition").empty());
    EXPECT_EQ(
        game.logTexts("makeover"),
        std::vector<std::string>{"Ozi_DressUp cannot be built; the player stays on HelloWorld"});
}

}  // namespace
