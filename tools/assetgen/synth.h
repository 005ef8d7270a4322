// The tones every synthesised sound is built from, added into a buffer at a start time.
#pragma once

#include <initializer_list>

#include "wave.h"

namespace assetgen {

// A struck tone: harmonics (partials, from the fundamental up) with an exponential decay and a
// tiny attack against clicks.
void bell(Samples& s, double start, double freq, double length, double gain,
          std::initializer_list<double> partials = {1.0, 0.4, 0.15}, double decay = 6);

// A tone gliding from f0 to f1.
void glide(Samples& s, double start, double f0, double f1, double length, double gain);

// Band-passed noise whose centre moves from f0 to f1: swooshes and shutters.
void swoosh(Samples& s, double start, double f0, double f1, double length, double gain,
            double attack = 0.5);

// A soft pad chord for the music: slow attack and release.
void pad(Samples& s, double start, std::initializer_list<double> freqs, double length, double gain);

// The frequency of the note this many semitones from A4.
double note(int semitonesFromA4);

}  // namespace assetgen
