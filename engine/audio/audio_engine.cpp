// Traces every sound call for the event log, then hands it to the chosen backend.
#include "engine/audio/audio_engine.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

// Writes a trace event for each music or effect request and then forwards it to the one backend it
// owns. Selecting "silent" during construction gives backend_ a value from the start, which the
// forwarding methods rely on, since they dereference it unchecked. Switching destroys the old
// backend together with its playback state, so music does not carry over.
AudioEngine::AudioEngine() {
    useBackend("silent");
}

bool AudioEngine::useBackend(std::string_view name) {
    for (const AudioBackendEntry& entry : audioBackends()) {
        if (name == entry.name) {
            // The old backend lets go of its device before the new one opens it.
            backend_.reset();
            setBackend(entry.create(), entry.name);
            return true;
        }
    }
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    ENGINE_WARN("no audio backend named \"%.*s\"; keeping \"%s\"", static_cast<int>(name.size()),
                name.data(), backendName_.c_str());
    return false;
}

// Takes ownership and must not be given null. The old backend is destroyed only here, when the new
// one already exists, which is why useBackend empties backend_ first.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend, std::string name) {
    backend_ = std::move(backend);
    backendName_ = std::move(name);
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    trace("music", {{"op", std::string("play")}, {"file", file}, {"loop", loop}});
    backend_->playMusic(file, loop);
}

void AudioEngine::pauseMusic() {
    trace("music", {{"op", std::string("pause")}});
    backend_->pauseMusic();
}

void AudioEngine::resumeMusic() {
    trace("music", {{"op", std::string("resume")}});
    backend_->resumeMusic();
}

EffectHandle AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    // The arguments are traced as asked for, before a backend clamps them, and the event appears
    // even when the result is 0.
    trace("effect", {{"file", file},
                     {"loop", loop},
                     {"pitch", static_cast<double>(pitch)},
                     {"pan", static_cast<double>(pan)},
                     {"gain", static_cast<double>(gain)}});
    return backend_->playEffect(file, loop, pitch, pan, gain);
}

void AudioEngine::pauseAllEffects() {
    trace("effects", {{"op", std::string("pause")}});
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    trace("effects", {{"op", std::string("resume")}});
    backend_->resumeAllEffects();
}

}  // namespace engine
