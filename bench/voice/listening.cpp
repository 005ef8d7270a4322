// A windowed-sinc resampler and an autocorrelation pitch tracker: enough to hand a recogniser
// its 16 kHz and to tell a high, lively voice from a low monotone.
#include "listening.h"

#include <algorithm>
#include <cmath>

namespace voicebench {

Samples resample(const Samples& s, int from, int to) {
    constexpr int kHalfWidth = 24;  // input samples on each side of the point
    const double step = double(from) / to;
    // The cut-off sits a little under the lower Nyquist frequency, in input cycles a sample.
    const double cutoff = 0.95 * std::min(1.0, double(to) / from) / 2;
    const size_t n = static_cast<size_t>(double(s.size()) / step);
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        const double x = double(i) * step;
        const long centre = static_cast<long>(x);
        double sum = 0;
        for (long k = centre - kHalfWidth + 1; k <= centre + kHalfWidth; ++k) {
            if (k < 0 || k >= static_cast<long>(s.size())) continue;
            const double d = x - double(k);
            const double arg = 2 * cutoff * d;
            const double sinc = arg == 0 ? 1 : std::sin(M_PI * arg) / (M_PI * arg);
            const double window = 0.5 + 0.5 * std::cos(M_PI * d / kHalfWidth);
            sum += s[k] * 2 * cutoff * sinc * window;
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

void addPitches(const Samples& s, int rate, std::vector<double>& into) {
    const int frame = rate / 25, hop = rate / 100;         // 40 ms frames every 10 ms
    const int shortest = rate / 500, longest = rate / 70;  // periods of 500 Hz down to 70 Hz
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    for (size_t start = 0; start + frame + longest < s.size(); start += hop) {
        const float* x = s.data() + start;
        double energy = 0;
        for (int i = 0; i < frame; ++i) energy += double(x[i]) * x[i];
        if (std::sqrt(energy / frame) < 0.05 * loudest) continue;  // a pause, not a voice
        std::vector<double> r(longest + 1, 0.0);
        double best = 0;
        for (int lag = shortest; lag <= longest; ++lag) {
            double c = 0, e0 = 0, e1 = 0;
            for (int i = 0; i < frame; ++i) {
                c += double(x[i]) * x[i + lag];
                e0 += double(x[i]) * x[i];
                e1 += double(x[i + lag]) * x[i + lag];
            }
            r[lag] = c / std::sqrt(e0 * e1 + 1e-12);
            best = std::max(best, r[lag]);
        }
        // Only a clearly periodic frame is a voiced one; hisses and bursts are left out.
        if (best < 0.6) continue;
        // Two periods fit as well as one: the shortest lag that fits nearly best is the period.
        int period = shortest;
        while (r[period] < 0.9 * best) ++period;
        into.push_back(double(rate) / period);
    }
}

PitchFigures pitchFigures(std::vector<double> pitches) {
    if (pitches.empty()) return {};
    std::sort(pitches.begin(), pitches.end());
    auto at = [&](double q) {
        return pitches[static_cast<size_t>(q * double(pitches.size() - 1))];
    };
    return {at(0.5), 12 * std::log2(at(0.9) / at(0.1))};
}

}  // namespace voicebench
