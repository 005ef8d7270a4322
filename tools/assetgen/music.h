// The background music "BG.mp3": a gentle loop that joins quietly.
#pragma once

#include "wave.h"

namespace assetgen {

// The loop at its level in the mix (kMix.music).
Samples makeMusic();

}  // namespace assetgen
