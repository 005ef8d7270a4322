// Silence that hands out handles like a real device, so callers cannot tell it apart.
#include "engine/audio/silent_audio.h"

namespace engine {

namespace {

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

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudio() {
    return std::make_unique<SilentAudio>();
}

}  // namespace engine
