// Keeps every sound call with its arguments, in the order the game made them.
#include "engine/audio/audio_recorder.h"

#include "engine/audio/audio_engine.h"
#include "engine/storage/file_system.h"

namespace engine {

// A headless run records what the game asked for and, where there is an asset folder, says
// which of those sounds a real device could not have played.
void AudioRecorder::check(const std::string& file) {
    if (!FileSystem::instance().assetRoot().empty()) files_.locate(file);
}

void AudioRecorder::playMusic(const std::string& file, bool loop) {
    check(file);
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
    check(file);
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
