// The monkey's own checks: a state out of its range stops the run with the seed and the event, and
// a seed sends the same run every time.
#include "runner/monkey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/makeup/ozi_makeup.h"
#include "tests/support/game_harness.h"

namespace {

using gametest::GameHarness;
using runner::MonkeyOptions;
using runner::MonkeyReport;

// Runs the monkey on a freshly launched game for each report and compares the reports. runOnce()
// launches, seeds, optionally spoils one piece of state and then lets the monkey loose; enter()
// and runningLayer() let a spoiler reach the fields of a scene's layer. The spoiled runs must stop
// with an exact message, while the unspoiled ones must finish and show that the seed decides the
// run.
template <class T>
T* runningLayer() {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front().get());
}

// Puts the scene of the layer on screen at once, without a fade.
template <class T>
T* enter(GameHarness& harness) {
    // A duration of 0 skips the fade, and the one frame that follows lets the new scene take over
    // before its layer is looked up. The result is null if the layer is not a T, and the scene
    // keeps ownership of it.
    engine::SceneManager::instance().replaceScene(T::createScene(), 0);
    harness.frames(1);
    return runningLayer<T>();
}

// Spoiling comes after the launch, because a spoiler may replace the running scene, and after
// seeding, so random draws made while it builds a scene follow the seed as well.
MonkeyReport runOnce(std::int64_t events, std::uint64_t seed,
                     const std::function<void(GameHarness&)>& spoil = {}) {
    GameHarness harness;
    // ASSERT_TRUE cannot be used here, as it needs a function that returns void.
    EXPECT_TRUE(harness.launch());
    engine::seedRandom(seed);
    // The default is an empty std::function, and calling that would throw.
    if (spoil) spoil(harness);
    MonkeyOptions options;
    options.events = events;
    options.seed = seed;
    options.echoWarnings = false;
    return runner::runMonkey(harness.platform(), options);
}

// One way to break the state, with the whole failure text the monkey must give for it.
struct SpoiledCase {
    const char* what;
    std::function<void(GameHarness&)> spoil;
    std::string expected;  // in the failure
};

// Several values sit just past a limit, such as 16 for a range of 0 to 15 or 0 for 1 to 4, so a
// bound that is off by one shows up here.
TEST(Monkey, StopsAtTheFirstStateOutsideItsRangeAndSaysWhatItWas) {
    const SpoiledCase cases[] = {
        {"sound switch", [](GameHarness&) { MUSIC = 2; }, "MUSIC is 2, not one of 0 1"},
        {"item number", [](GameHarness&) { OZI_BRIDGE_BLUZER = 16; },
         "OZI_BRIDGE_BLUZER is 16, outside 0 to 15"},
        {"hue", [](GameHarness&) { Ozi_Eye_Color = std::numeric_limits<float>::quiet_NaN(); },
         "Ozi_Eye_Color is not a finite number"},
        {"make-up page",
         [](GameHarness& h) {
             // If the layer is missing nothing is spoiled, and the case fails on its message below
             // instead of crashing on a null pointer.
             if (auto* m = enter<Ozi_MakeUp>(h)) m->thumbPage = 5;
         },
         "Ozi_MakeUp: thumbPage is 5, outside 0 to 4"},
        {"make-up category",
         [](GameHarness& h) {
             // 5 lies between the allowed 4 and 6, so a plain check from 0 to 6 would let it
             // through.
             if (auto* m = enter<Ozi_MakeUp>(h)) m->openCategory = 5;
         },
         "Ozi_MakeUp: openCategory is 5, not one of 0 2 3 4 6"},
        {"dress-up background",
         [](GameHarness& h) {
             if (auto* d = enter<Ozi_DressUp>(h)) d->showcaseBgIndex = 0;
         },
         "Ozi_DressUp: showcaseBgIndex is 0, outside 1 to 4"},
        {"stopped loop", [](GameHarness&) { engine::SceneManager::instance().stopLoop(); },
         "the frame loop is stopped while the game is in the foreground"},
    };
    for (const SpoiledCase& c : cases) {
        SCOPED_TRACE(c.what);
        MonkeyReport report = runOnce(50, 7, c.spoil);
        EXPECT_EQ(report.failure, c.expected);
        // Found before the first event, or at the latest by the first check.
        EXPECT_LE(report.failedEvent, 1);
        // Must repeat the 50 events and seed 7 given to runOnce(), since the description is
        // expected to name both, as in "FAILED at event 1 of 50, seed 7: MUSIC is 2, not one of 0
        // 1".
        MonkeyOptions options;
        options.events = 50;
        options.seed = 7;
        std::string text = runner::describeMonkeyReport(report, options);
        EXPECT_NE(text.find("FAILED at event " + std::to_string(report.failedEvent) +
                            " of 50, seed 7: " + c.expected),
                  std::string::npos)
            << text;
    }
}

TEST(Monkey, TheSameSeedSendsTheSameRunAndAnotherSeedAnother) {
    MonkeyReport first = runOnce(1500, 11);
    MonkeyReport again = runOnce(1500, 11);
    MonkeyReport other = runOnce(1500, 12);
    // A run that stopped early would make the comparisons below say little about the seed.
    ASSERT_EQ(first.failure, "");
    EXPECT_EQ(first.events, 1500);
    EXPECT_EQ(first.visits, again.visits);
    EXPECT_EQ(first.items, again.items);
    EXPECT_EQ(first.peakNodes, again.peakNodes);
    EXPECT_EQ(first.gameSeconds, again.gameSeconds);
    // Different seeds can still end with equal visit or item counts, so the game time is what
    // tells the runs apart.
    EXPECT_NE(first.gameSeconds, other.gameSeconds);
}

// With the seed fixed at 3 the outcome is repeatable, but a change in how events are chosen may
// alter what these 3000 events reach.
TEST(Monkey, GetsPastTheTitleAndAppliesItemsOnItsOwn) {
    MonkeyReport report = runOnce(3000, 3);
    ASSERT_EQ(report.failure, "") << report.recentEvents;
    EXPECT_GT(report.visits["Ozi_MakeUp"], 0);
    EXPECT_GT(report.items["Ozi_MakeUp"], 0);
    // Leaving and coming back to the title is counted each time it becomes the running scene.
    EXPECT_GT(report.visits["HelloWorld"], 1);
    EXPECT_GE(report.peakNodes, 100u);
}

}  // namespace
