// The table of sound backends, the same in every build but for its playback.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/silent_audio.h"

namespace engine {

std::span<const AudioBackendEntry> audioBackends() {
    static const AudioBackendEntry backends[] = {
        playbackBackend(),
        {"recorder", [] { return std::unique_ptr<AudioBackend>(new AudioRecorder); }},
        {"silent", createSilentAudio},
    };
    return backends;
}

}  // namespace engine
