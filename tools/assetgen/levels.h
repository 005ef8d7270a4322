// How loud every sound is made.
#pragma once

#include "wave.h"

namespace assetgen {

// Scales `s` so that its highest sample is `peak`.
void normalise(Samples& s, double peak = 0.85);

}  // namespace assetgen
