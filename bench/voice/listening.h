// What a listener's ear gets from a clip: the clip at the recogniser's rate, and its pitch.
#pragma once

#include "wave.h"

namespace voicebench {

using assetgen::Samples;

// `s` (at `from` Hz) at `to` Hz, band-limited so nothing above the new Nyquist folds back.
Samples resample(const Samples& s, int from, int to);

// The pitch of a voice over its voiced moments.
struct PitchFigures {
    double medianHz = 0;        // 0: no voiced moment found
    double rangeSemitones = 0;  // from the 10th to the 90th percentile: how much the voice moves
};

// Pitch moments (Hz) of the voiced frames of `s`, at `rate`, appended to `into`.
void addPitches(const Samples& s, int rate, std::vector<double>& into);
PitchFigures pitchFigures(std::vector<double> pitches);

}  // namespace voicebench
