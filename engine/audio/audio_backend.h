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

// "sdl" (real playback of the asset files; "web" in a browser build), "recorder" (keeps every
// call, for tests), "silent".
std::span<const AudioBackendEntry> audioBackends();

}  // namespace engine
