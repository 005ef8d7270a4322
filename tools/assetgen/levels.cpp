// Levelling a sound.
#include "levels.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void normalise(Samples& s, double peak) {
    float most = 0;
    for (float v : s) most = std::max(most, std::fabs(v));
    if (most <= 0) return;
    for (float& v : s) v = static_cast<float>(v * peak / most);
}

}  // namespace assetgen
