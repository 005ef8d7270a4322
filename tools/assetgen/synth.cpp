// The tone makers behind every effect, the chimes and the music.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// A fixed-seed noise source, so the same sound comes out every run.
struct Noise {
    uint32_t state = 0x2468ace1u;
    float next() {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
        state = state * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, and maps them to -1 up to just below
        // 1.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

}  // namespace

void bell(Samples& s, double start, double freq, double length, double gain,
          std::initializer_list<double> partials, double decay) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // Rises over 4 ms, then decays relative to the length: with a decay of 6 any bell ends
        // near exp(-6), about 0.0025 of its gain.
        const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t / length);
        double v = 0;
        int h = 1;
        // h advances for zero partials too, so a position in the list always means the same
        // harmonic.
        for (double p : partials) v += p * std::sin(2 * M_PI * freq * h++ * t);
        s[first + i] += static_cast<float>(gain * env * v);
    }
}

void glide(Samples& s, double start, double f0, double f1, double length, double gain) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        // Adds up the phase sample by sample; multiplying the moving frequency by the time would
        // overshoot f1.
        phase += 2 * M_PI * (f0 + (f1 - f0) * t) / kRate;
        const double env = std::sin(M_PI * t);
        s[first + i] += static_cast<float>(gain * env * std::sin(phase));
    }
}

void swoosh(Samples& s, double start, double f0, double f1, double length, double gain,
            double attack) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    // Starts afresh in each call, so equal arguments give equal swooshes.
    Noise noise;
    double low = 0, band = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        const double f = 2 * std::sin(M_PI * (f0 + (f1 - f0) * t) / kRate);
        const double in = noise.next();
        // A two-stage filter: `low` and `band` carry over between samples, f sets the centre and
        // 0.5 the damping. The order of these updates matters.
        low += f * band;
        const double high = in - low - 0.5 * band;
        band += f * high;
        const double env = t < attack ? t / attack : (1 - t) / (1 - attack);
        s[first + i] += static_cast<float>(gain * env * band);
    }
}

void pad(Samples& s, double start, std::initializer_list<double> freqs, double length,
         double gain) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The smallest of full level, rise and fall wins, so a pad shorter than 0.9 s does not
        // reach full level.
        const double env = std::min({1.0, t / 0.4, (length - t) / 0.5});
        double v = 0;
        for (double f : freqs) v += std::sin(2 * M_PI * f * t) + 0.2 * std::sin(4 * M_PI * f * t);
        s[first + i] += static_cast<float>(gain * std::max(0.0, env) * v);
    }
}

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace assetgen
