// Keeps every sound call with its arguments, in the order the game made them.
#include "engine/audio/audio_recorder.h"

#include "engine/audio/audio_engine.h"

namespace engine {

void AudioRecorder::playMusic(const std::string& file, bool loop) {
    calls_.push_back({AudioOp::PlayMusic, file, loop});
}
void AudioRecorder::pauseMusic() {
    calls_.push_back({AudioOp::PauseMusic, {}});
}
void AudioRecorder::resumeMusic() {
    calls_.push_back({AudioOp::ResumeMusic, {}});
}

EffectHandle AudioRecorder::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                       float gain) {
    calls_.push_back({AudioOp::PlayEffect, file, loop, pitch, pan, gain});
    return ++lastHandle_;
}

void AudioRecorder::pauseAllEffects() {
    calls_.push_back({AudioOp::PauseAllEffects, {}});
}
void AudioRecorder::resumeAllEffects() {
    calls_.push_back({AudioOp::ResumeAllEffects, {}});
}

AudioRecorder* AudioRecorder::current() {
    return dynamic_cast<AudioRecorder*>(&AudioEngine::instance().backend());
}

}  // namespace engine
