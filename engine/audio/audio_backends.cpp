// The table of sound backends of the native build.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/sdl_audio.h"
#include "engine/audio/silent_audio.h"

namespace engine {

namespace {

constexpr AudioBackendEntry kBackends[] = {
    {"sdl", createSdlAudio},
    {"recorder", [] { return std::unique_ptr<AudioBackend>(new AudioRecorder); }},
    {"silent", createSilentAudio},
};

}  // namespace

std::span<const AudioBackendEntry> audioBackends() {
    return kBackends;
}

}  // namespace engine
