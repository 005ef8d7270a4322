// The spoken clips: praise, the greeting and the cheer, spoken by espeak-ng in the game's voice.
#pragma once

#include <span>
#include <string>

#include "wave.h"

namespace assetgen {

// A variant of our own making: espeak-ng's Klatt synthesiser of a type (1-6) between two pitches.
struct OwnVariant {
    int klatt = 0;                    // 0: none
    int pitchLow = 0, pitchHigh = 0;  // Hz
};

// What espeak-ng is asked to speak in.
struct Voice {
    const char* language;  // espeak-ng's voice: "en-us", or "en" (its default)
    const char* variant;   // a variant it ships ("f4", "klatt3"); null: none, or `own`
    OwnVariant own;
    int pitch;  // espeak-ng's 0-99
    int speed;  // words a minute
};

// The game's voice, chosen by bench/voice: the Klatt synthesiser's clear consonants raised to a
// woman's or a child's pitch (some 240 Hz, moving over eight semitones), at espeak-ng's own speed.
// It was the best heard of the high, lively voices; slower speeds and espeak-ng's own female
// variants were heard less well.
inline constexpr Voice kPraiseVoice = {"en-us", nullptr, {3, 160, 240}, 50, 175};

// One spoken clip.
struct PraiseClip {
    const char* file;
    const char* words;
    bool fanfare;    // a chime before the words: the greeting and the cheer
    int pitchRaise;  // pitch steps above the voice, so two clips of one word differ
};

std::span<const PraiseClip> praiseClips();

// "en-us+f4, pitch 70, 140 wpm" or "en-us+ours: klatt 1, 180-270 Hz, pitch 50, 175 wpm".
std::string describe(const Voice& voice);

// Speaks `words`, returning the speech at kRate as espeak-ng made it. `work` names the
// intermediate files.
bool speak(const Voice& voice, const std::string& words, int pitchRaise, const std::string& work,
           Samples& out, std::string& error);

// The clip as the game plays it, before encoding: the chime (for a fanfare) and the words, each at
// its level in the mix.
bool makePraise(const PraiseClip& clip, const Voice& voice, const std::string& work, Samples& out,
                std::string& error);

}  // namespace assetgen
