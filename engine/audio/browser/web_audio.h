// Real playback in a browser through Web Audio: the asset's MP3 decoded by the browser itself.
//   music: play (looping or once), pause, resume                    yes
//   effects: play with loop, pitch, pan and gain; pause/resume all  yes
//   sound before the player's first touch                           no: browsers hold it back;
//       the music asked for by then starts from its beginning at that touch, effects are dropped
// A browser without Web Audio, or a file it cannot decode, stays silent with one log line.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> createWebAudio();

}  // namespace engine
