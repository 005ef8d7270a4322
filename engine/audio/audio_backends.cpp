// The table of sound backends, and the silent one that needs no device.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/sdl_audio.h"

namespace engine {

namespace {

// Hands out handles like a real device so callers cannot tell it apart, and plays nothing.
class SilentAudio : public AudioBackend {
  public:
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    EffectHandle playEffect(const std::string&, bool, float, float, float) override {
        return ++lastHandle_;
    }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}

  private:
    EffectHandle lastHandle_ = 0;
};

constexpr AudioBackendEntry kBackends[] = {
    {"sdl", createSdlAudio},
    {"recorder", [] { return std::unique_ptr<AudioBackend>(new AudioRecorder); }},
    {"silent", [] { return std::unique_ptr<AudioBackend>(new SilentAudio); }},
};

}  // namespace

std::span<const AudioBackendEntry> audioBackends() {
    return kBackends;
}

}  // namespace engine
