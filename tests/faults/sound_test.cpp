// A missing click sound with the real mixer playing into SDL's disk driver: one line names the
// file however often the game asks for it, the music plays on and the buttons still work.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "scenes/title/hello_world.h"
#include "tests/faults/fault_run.h"
#include "tests/support/temp_folder.h"

namespace faults {
namespace {

class SoundFault : public FaultRun {
  protected:
    void TearDown() override {
        FaultRun::TearDown();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // The harness starts on the recorder; the mixer takes over before the launch plays music.
    ::testing::AssertionResult launchWithTheMixer() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", speaker.file("speaker.raw").c_str(), 1);
        return launch({}, [] { engine::AudioEngine::instance().useBackend("sdl"); });
    }
    testing_support::TempFolder speaker;
};

TEST_F(SoundFault, AMissingClickIsNamedOnceAndEveryButtonStillWorks) {
    assets.remove("Click_1.mp3");
    ASSERT_TRUE(launchWithTheMixer());
    ASSERT_EQ(engine::AudioEngine::instance().backendName(), "sdl");
    ASSERT_TRUE(titleButtonsArrive());

    tapNode(title()->soundButton);  // clicks, then goes quiet
    EXPECT_EQ(MUSIC, 0);
    tapNode(title()->soundButton);
    EXPECT_EQ(MUSIC, 1);
    ASSERT_TRUE(playFromTitle());  // clicks again

    int clicks = 0;
    for (const std::string& file : effects()) clicks += file == "Click_1.mp3";
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(linesNaming("Click_1.mp3").size(), 1u);
    EXPECT_TRUE(linesNaming("BG.mp3").empty()) << "the music was found and plays";
    EXPECT_TRUE(framesKeepRunning());
}

}  // namespace
}  // namespace faults
