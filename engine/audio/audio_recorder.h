// A backend that plays nothing and keeps every call in order, so tests can read what was asked.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_files.h"

namespace engine {

enum class AudioOp {
    PlayMusic,
    PauseMusic,
    ResumeMusic,
    PlayEffect,
    PauseAllEffects,
    ResumeAllEffects
};

// One call with its arguments; file, loop, pitch, pan and gain are set only where the call has
// them.
struct AudioCall {
    AudioOp op;
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class AudioRecorder : public AudioBackend {
  public:
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    EffectHandle playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // The recorder behind AudioEngine::instance(), or null when another backend runs.
    static AudioRecorder* current();

  private:
    void check(const std::string& file);

    std::vector<AudioCall> calls_;
    SoundFiles files_;
    EffectHandle lastHandle_ = 0;
};

}  // namespace engine
