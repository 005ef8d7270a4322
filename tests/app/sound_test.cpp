// The sound rule: effects play in their one form while sound is on, and not at all while it is off.
#include "app/sound.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_recorder.h"
#include "engine/runtime/runtime.h"

namespace {

class SoundRule : public ::testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        ASSERT_TRUE(engine::AudioEngine::instance().useBackend("recorder"));
        recorder = engine::AudioRecorder::current();
        ASSERT_NE(recorder, nullptr);
        recorder->clear();
    }
    void TearDown() override { MUSIC = 1; }

    engine::AudioRecorder* recorder = nullptr;
};

TEST_F(SoundRule, AnEffectPlaysOnceAtPitchOnePanZeroGainOneWhileSoundIsOn) {
    MUSIC = 1;
    playGameEffect("Click_1.mp3");
    ASSERT_EQ(recorder->calls().size(), 1u);
    const engine::AudioCall& call = recorder->calls()[0];
    EXPECT_EQ(call.op, engine::AudioOp::PlayEffect);
    EXPECT_EQ(call.file, "Click_1.mp3");
    EXPECT_FALSE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 1.0f);
}

TEST_F(SoundRule, NoEffectStartsWhileSoundIsOff) {
    MUSIC = 0;
    playGameEffect("Click_1.mp3");
    EXPECT_TRUE(recorder->calls().empty());
}

}  // namespace
