// The table of sound backends of the browser build: Web Audio in place of SDL2_mixer.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/silent_audio.h"
#include "engine/audio/web/web_audio.h"

namespace engine {

namespace {

constexpr AudioBackendEntry kBackends[] = {
    {"web", createWebAudio},
    {"recorder", [] { return std::unique_ptr<AudioBackend>(new AudioRecorder); }},
    {"silent", createSilentAudio},
};

}  // namespace

std::span<const AudioBackendEntry> audioBackends() {
    return kBackends;
}

}  // namespace engine
