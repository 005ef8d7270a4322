// Real playback through SDL2_mixer: MP3 (and WAV, OGG) files found by name in the asset folder.
//   music: play (looping or once), pause, resume             yes
//   effects: play with loop, pan and gain; pause/resume all   yes
//   effects: pitch other than 1                               no: played at 1, logged once
// A device that will not open leaves the backend silent, with one log line.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> createSdlAudio();

}  // namespace engine
