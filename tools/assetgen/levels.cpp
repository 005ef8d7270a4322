// Loudness, and levelling a sound to it.
#include "levels.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

double loudness(const Samples& s) {
    // An empty sound would otherwise divide by a window of zero.
    if (s.empty()) return 0;
    const size_t window = std::min(s.size(), static_cast<size_t>(kLoudnessSeconds * kRate));
    double sum = 0;
    for (size_t i = 0; i < window; ++i) sum += double(s[i]) * s[i];
    double most = sum;
    for (size_t i = window; i < s.size(); ++i) {
        // Slides the window by one sample, adding the newest square and dropping the oldest, so
        // long sounds need only one pass.
        sum += double(s[i]) * s[i] - double(s[i - window]) * s[i - window];
        most = std::max(most, sum);
    }
    return std::sqrt(std::max(0.0, most) / double(window));
}

double peak(const Samples& s) {
    float most = 0;
    for (float v : s) most = std::max(most, std::fabs(v));
    return most;
}

void level(Samples& s, double target, double ceiling) {
    const double loud = loudness(s), high = peak(s);
    // Silent or empty sounds stay untouched; the gain would divide by zero.
    if (loud <= 0 || high <= 0) return;
    // With target 0.07, loudness 0.14 and peak 0.9 under a ceiling of 0.3, the gains are 0.5 and
    // 0.33, and the smaller wins.
    const double gain = std::min(target / loud, ceiling / high);
    for (float& v : s) v = static_cast<float>(v * gain);
}

void limit(Samples& s, double ceiling) {
    const double high = peak(s);
    if (high <= ceiling) return;
    for (float& v : s) v = static_cast<float>(v * ceiling / high);
}

}  // namespace assetgen
