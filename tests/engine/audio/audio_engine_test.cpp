// The audio engine's calls: what the recorder keeps and what every backend traces.
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_recorder.h"
#include "engine/runtime/runtime.h"
#include "tests/support/trace_capture.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::AudioOp;
using engine::AudioRecorder;
using testing_support::TraceCapture;
using namespace std::string_literals;

namespace {

// The game's own calls across a background and foreground, plus a looping, panned effect.
void playASession() {
    // Both the recorder test and the trace test list these eight calls in order, so a change here
    // has to be made in both lists.
    auto& audio = AudioEngine::instance();
    // Relies on the default for looping, which both lists expect to be true. The last call passes
    // false, so the two cases are told apart.
    audio.playMusic("BG.mp3");
    audio.playEffect("Click.mp3", false, 1.0f, 0.0f, 1.0f);
    audio.pauseMusic();
    audio.pauseAllEffects();
    audio.resumeMusic();
    audio.resumeAllEffects();
    // None of these values is what a plain playEffect passes, so a dropped or swapped argument
    // shows. All three are exact in binary, so they can be compared without a tolerance.
    audio.playEffect("Wind.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.playMusic("Other.mp3", false);
}

class AudioBackends : public testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
};

TEST_F(AudioBackends, TheRecorderKeepsEveryCallWithItsArgumentsInOrder) {
    ASSERT_TRUE(AudioEngine::instance().useBackend("recorder"));
    playASession();
    ASSERT_NE(AudioRecorder::current(), nullptr);
    // Rows that give only some fields leave the others at AudioCall's defaults. The loop below
    // compares every field of every call, so the recorder must leave those defaults alone for
    // pauses, resumes and music.
    const std::vector<AudioCall> expected = {
        {AudioOp::PlayMusic, "BG.mp3", true},
        {AudioOp::PlayEffect, "Click.mp3", false, 1.0f, 0.0f, 1.0f},
        {AudioOp::PauseMusic, ""},
        {AudioOp::PauseAllEffects, ""},
        {AudioOp::ResumeMusic, ""},
        {AudioOp::ResumeAllEffects, ""},
        {AudioOp::PlayEffect, "Wind.mp3", true, 1.5f, -0.5f, 0.25f},
        {AudioOp::PlayMusic, "Other.mp3", false},
    };
    const auto& calls = AudioRecorder::current()->calls();
    // Stops the test on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].file, expected[i].file);
        EXPECT_EQ(calls[i].loop, expected[i].loop);
        EXPECT_EQ(calls[i].pitch, expected[i].pitch);
        EXPECT_EQ(calls[i].pan, expected[i].pan);
        EXPECT_EQ(calls[i].gain, expected[i].gain);
    }
}

TEST_F(AudioBackends, EffectsGetDistinctNonZeroHandles) {
    for (const char* name : {"recorder", "silent"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(AudioEngine::instance().useBackend(name));
        // The same file is played twice, so the handles have to tell two playings apart, not two
        // files. Zero is kept for an effect that could not be played.
        auto a = AudioEngine::instance().playEffect("a.mp3");
        auto b = AudioEngine::instance().playEffect("a.mp3");
        EXPECT_NE(a, 0u);
        EXPECT_NE(b, 0u);
        EXPECT_NE(a, b);
    }
}

TEST_F(AudioBackends, AnUnknownBackendIsLoggedAndTheCurrentOneKept) {
    TraceCapture capture;
    ASSERT_TRUE(AudioEngine::instance().useBackend("recorder"));
    // The refusal must leave everything as it was: the name still says "recorder", the recorder
    // still exists, and one log line mentions the name that was asked for.
    EXPECT_FALSE(AudioEngine::instance().useBackend("speakers"));
    EXPECT_EQ(AudioEngine::instance().backendName(), "recorder");
    EXPECT_NE(AudioRecorder::current(), nullptr);
    EXPECT_EQ(capture.logsMentioning("speakers"), 1);
}

// The event log reads the same whatever plays the sound.
class TracedCalls : public testing::TestWithParam<const char*> {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
};

TEST_P(TracedCalls, EveryCallIsTracedWithTheEventLogsFields) {
    ASSERT_TRUE(AudioEngine::instance().useBackend(GetParam()));
    // Begins after the backend is chosen, so the list holds only what the session itself traces.
    TraceCapture capture;
    playASession();

    using Fields = std::vector<std::pair<std::string, engine::TraceValue>>;
    // The s suffix makes the expected values strings, not character pointers. A single sound is
    // traced as "effect" and a call on all of them as "effects", and a pause or resume carries
    // nothing but its op.
    const std::vector<std::pair<std::string, Fields>> expected = {
        {"music", {{"op", "play"s}, {"file", "BG.mp3"s}, {"loop", true}}},
        {"effect",
         {{"file", "Click.mp3"s}, {"loop", false}, {"pitch", 1.0}, {"pan", 0.0}, {"gain", 1.0}}},
        {"music", {{"op", "pause"s}}},
        {"effects", {{"op", "pause"s}}},
        {"music", {{"op", "resume"s}}},
        {"effects", {{"op", "resume"s}}},
        {"effect",
         {{"file", "Wind.mp3"s}, {"loop", true}, {"pitch", 1.5}, {"pan", -0.5}, {"gain", 0.25}}},
        {"music", {{"op", "play"s}, {"file", "Other.mp3"s}, {"loop", false}}},
    };
    ASSERT_EQ(capture.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& event = capture.events[i];
        EXPECT_EQ(event.type, expected[i].first);
        // Checked before the keys are compared one by one, so an event with an extra or a missing
        // field stops here.
        ASSERT_EQ(event.keys.size(), expected[i].second.size());
        for (size_t k = 0; k < event.keys.size(); ++k) {
            // The keys are compared by position, so the order of the fields is part of what is
            // checked. The value is then looked up by its key.
            EXPECT_EQ(event.keys[k], expected[i].second[k].first);
            EXPECT_EQ(event.fields.at(event.keys[k]), expected[i].second[k].second)
                << event.keys[k];
        }
    }
}

// Both backends are held to one expected list, which is what makes the log independent of the
// backend.
INSTANTIATE_TEST_SUITE_P(RecorderAndSilence, TracedCalls, testing::Values("recorder", "silent"));

}  // namespace
