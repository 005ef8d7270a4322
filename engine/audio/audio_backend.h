// The contract every sound backend fulfils, and the table the engine picks one from by name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

using EffectHandle = std::uint32_t;  // 0: no sound was started

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual EffectHandle playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

struct AudioBackendEntry {
    const char* name;
    std::unique_ptr<AudioBackend> (*create)();
};

// The build's real playback of the asset files: "sdl" (SDL2_mixer) natively, "web" (Web Audio)
// in a browser build. Each build compiles one of the two.
AudioBackendEntry playbackBackend();

// The build's playback first, then "recorder" (keeps every call, for tests) and "silent".
std::span<const AudioBackendEntry> audioBackends();

}  // namespace engine
