// The launch sequence, the first-run record and the quieting of the game around the background.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/init_hook.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/case_name.h"
#include "tests/support/game_harness.h"

namespace {

using gametest::Event;
using gametest::GameHarness;

// The events of the given types, each as "type op/file", in the order they happened.
std::vector<std::string> sequenceOf(const std::vector<Event>& events,
                                    std::initializer_list<std::string_view> types) {
    // The outer loop walks the events and the inner one the types, so the result keeps the order
    // of happening whatever order the types are listed in. The types only filter.
    std::vector<std::string> out;
    for (const Event& event : events) {
        for (std::string_view type : types) {
            if (event.type != type) continue;
            std::string line = event.type;
            // Fields are joined in the fixed order op, name, key, file, and an absent one adds
            // nothing, not even a space. A settings event with an op and a key gives "settings set
            // ONE_TIME_LOAD_KEY", while a flush gives just "settings flush".
            if (event.has("op")) line.append(" ").append(event.text("op"));
            if (event.has("name")) line.append(" ").append(event.text("name"));
            if (event.has("key")) line.append(" ").append(event.text("key"));
            if (event.has("file")) line.append(" ").append(event.text("file"));
            out.push_back(line);
        }
    }
    return out;
}

TEST(InitHook, LogsItsOwnNameUnderMainAndMakesOneApplication) {
    GameHarness game;
    makeover_app_init(nullptr);
    engine::Application* first = engine::Application::instance();
    // Stops here on null, since two null pointers would compare equal below and pass for one
    // shared application.
    ASSERT_NE(first, nullptr);
    makeover_app_init(nullptr);
    EXPECT_EQ(engine::Application::instance(), first);
    EXPECT_EQ(game.logTexts("main"),
              (std::vector<std::string>{"makeover_app_init", "makeover_app_init"}));
}

TEST(Launch, AsksForTheSurfaceAndSetsScreenFrameRateAndStatistics) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    const engine::SurfaceAttributes surface = engine::Application::instance()->surfaceAttributes();
    EXPECT_EQ(surface.red, 8);
    EXPECT_EQ(surface.green, 8);
    EXPECT_EQ(surface.blue, 8);
    EXPECT_EQ(surface.alpha, 8);
    EXPECT_EQ(surface.depth, 24);
    EXPECT_EQ(surface.stencil, 8);

    auto& sceneManager = engine::SceneManager::instance();
    EXPECT_EQ(sceneManager.visibleSize(), engine::Size(768, 1024));
    EXPECT_FLOAT_EQ(sceneManager.frameInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(sceneManager.displayStats());
    EXPECT_EQ(game.sceneName(), "HelloWorld");
}

TEST(Launch, FirstRunStoresTheRecordAndFlushesOnceBeforeTheTitleRuns) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    // The whole list is compared, so a second flush, a further settings write or music starting
    // before the flush fails the test.
    EXPECT_EQ(sequenceOf(game.events(), {"settings", "music", "scene"}),
              (std::vector<std::string>{"settings set ONE_TIME_LOAD_KEY", "settings flush",
                                        "music play BG.mp3", "music resume", "scene HelloWorld"}));
    const std::vector<Event> sets = game.events("settings");
    // front() on an empty vector is undefined, so the test must end here if nothing was set.
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.front().number("value"), 1);
    const Event music = game.events("music").front();
    EXPECT_TRUE(music.flag("loop"));

    // What was flushed is really on disk: a fresh read of the folder finds it.
    engine::StoredSettings::instance().reload();
    EXPECT_EQ(engine::StoredSettings::instance().integer("ONE_TIME_LOAD_KEY"), 1);
}

TEST(Launch, LaterRunsOnTheSameFolderWriteNothingAndStartWithSoundOn) {
    GameHarness game;
    ASSERT_TRUE(game.launch());
    MUSIC = 0;  // switched off in the first run; never stored
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    EXPECT_EQ(MUSIC, 1);
    // The first launch did store its record, so these lists can be empty only because they cover
    // the relaunch alone.
    EXPECT_TRUE(game.events("settings").empty());
    EXPECT_TRUE(game.events("file").empty());
    EXPECT_EQ(sequenceOf(game.events(), {"music"}).front(), "music play BG.mp3");
}

// One sound state with the complete event lists expected on leaving and on returning.
struct LifecycleCase {
    const char* name;
    int music;
    std::vector<std::string> background, foreground;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LifecycleCase. Failures then show the row's name instead of raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* out) {
    *out << c.name;
}

const LifecycleCase kLifecycleCases[] = {
    {"SoundOn",
     1,
     {"lifecycle background", "lifecycle stop-loop", "music pause", "effects pause"},
     {"lifecycle foreground", "lifecycle start-loop", "music resume", "effects resume"}},
    {"SoundOff",
     0,
     {"lifecycle background", "lifecycle stop-loop"},
     {"lifecycle foreground", "lifecycle start-loop"}},
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, StopsTheLoopThenPausesAudioOnlyWhileSoundIsOn) {
    const LifecycleCase& c = GetParam();
    GameHarness game;
    ASSERT_TRUE(game.launch());
    game.seconds(0.5);
    // Set after the launch, because launching turns MUSIC back to 1 and would undo the row's
    // value.
    MUSIC = c.music;

    // Drops the launch's own "music play" and "music resume", which would otherwise land in the
    // exact comparison below.
    game.clearEvents();
    game.background();
    EXPECT_FALSE(engine::SceneManager::instance().loopRunning());
    EXPECT_EQ(sequenceOf(game.events(), {"lifecycle", "music", "effects"}), c.background);

    // Cleared again so that the second list holds only what the return to the foreground causes.
    game.clearEvents();
    game.foreground();
    EXPECT_TRUE(engine::SceneManager::instance().loopRunning());
    EXPECT_EQ(sequenceOf(game.events(), {"lifecycle", "music", "effects"}), c.foreground);
}

// Each row of kLifecycleCases becomes its own test, so a new case needs only a new row.
INSTANTIATE_TEST_SUITE_P(Sound, Lifecycle, ::testing::ValuesIn(kLifecycleCases),
                         testing_support::NamedAfterRow());

}  // namespace
