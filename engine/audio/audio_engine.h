// The game's sound: one music track and any number of effects, on a backend picked at start-up.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/core/service.h"

namespace engine {

// Every call is traced ("music", "effect", "effects") whatever the backend, then handed to it.
// Until a backend is chosen the engine is silent.
class AudioEngine : public Service<AudioEngine> {
  public:
    AudioEngine();  // silent

    // ---- backend
    // Picks a backend from audioBackends() by name ("sdl", "recorder", "silent"); an unknown name
    // logs one line and keeps the current backend.
    bool useBackend(std::string_view name);
    void setBackend(std::unique_ptr<AudioBackend> backend, std::string name);
    const std::string& backendName() const { return backendName_; }
    AudioBackend& backend() { return *backend_; }

    // ---- music: one track at a time
    void playMusic(const std::string& file, bool loop = true);
    void pauseMusic();
    void resumeMusic();

    // ---- effects
    // pitch: 1 = as recorded; pan: -1 left .. 1 right; gain: 0 .. 1. 0 means no sound started.
    EffectHandle playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void pauseAllEffects();
    void resumeAllEffects();

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::string backendName_;
};

}  // namespace engine
