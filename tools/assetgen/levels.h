// How loud every sound is made. Sounds are levelled by loudness, not by peak, so a dense click
// and a sparse chime strike the ear alike; the levels leave the mix room for several effects that
// start together over the music, and keep every effect louder than the music.
#pragma once

#include "wave.h"

namespace assetgen {

// Loudness targets (RMS, full scale 1) and the peak no single sound may pass.
struct Mix {
    double music;    // the music loop
    double effects;  // every synthesised effect, and the chime before a spoken fanfare
    double voice;    // the spoken words
    double ceiling;  // a sound's own highest sample
};

// The demo's most crowded moment (a shoe's sound and its praise starting as the panel slides out,
// over the music) peaks near -4 dBFS through the real mixer (ctest -R runner_mix); the softest
// effect, the shoes' tap, is still a little louder than the music. The words stand some 10 dB over
// the music: bench/voice hears nearly as many clips over it as over music 6 dB softer, and more
// than over music 6 dB louder, about where it was before.
inline constexpr Mix kMix = {
    .music = 0.025,
    .effects = 0.07,
    .voice = 0.09,
    .ceiling = 0.3,
};

// The window loudness is measured over: about what the ear sums a sound over.
inline constexpr double kLoudnessSeconds = 0.4;

// RMS over the loudest kLoudnessSeconds of `s` (all of it when shorter); 0 for silence.
double loudness(const Samples& s);
double peak(const Samples& s);

// Scales `s` to the loudness `target`, or less where its peak would pass `ceiling`.
void level(Samples& s, double target, double ceiling);
// Scales `s` down where its peak passes `ceiling`; leaves it as it is otherwise.
void limit(Samples& s, double ceiling);

}  // namespace assetgen
