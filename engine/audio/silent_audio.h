// The backend that plays nothing: for runs without a sound device, and after a session ends.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> createSilentAudio();

}  // namespace engine
