// The effects: each a recipe of tones; the spoken clips and the music have their own files.
#include "sounds.h"

#include "levels.h"
#include "music.h"
#include "praise.h"
#include "synth.h"
#include "wave.h"

namespace assetgen {

namespace {

// Turns a sound's file name into an MP3. makeSound tries the music first, then the table of
// recipes, then the spoken clips, and the first match decides the result. A recipe starts from an
// empty buffer and mixes tones into it at given start times; makeSound then brings the result to
// the effects level and encodes it. Music and speech go to the encoder as their own makers return
// them.
struct Synth {
    const char* file;
    Samples (*make)();
};

// The lambdas capture nothing, which lets them convert to plain function pointers. Tones add to
// what is already in the buffer and lengthen it when needed, so a sound lasts until its latest
// tone ends.
const Synth kSynths[] = {
    {"Click_1.mp3",
     [] {
         Samples s;
         bell(s, 0, 1800, 0.06, 0.8, {1.0, 0.3});
         swoosh(s, 0, 3000, 2000, 0.03, 1.5, 0.05);
         return s;
     }},
    {"Click_2.mp3",
     [] {
         Samples s;
         bell(s, 0, 1175, 0.08, 0.7, {1.0, 0.2});
         // Starts 0.02 s before the first tone ends, so the two run together; the whole click
         // lasts 0.18 s.
         bell(s, 0.06, 1568, 0.12, 0.7, {1.0, 0.2});
         return s;
     }},
    {"Click_3.mp3",
     [] {
         Samples s;
         glide(s, 0, 500, 1200, 0.07, 0.8);
         return s;
     }},
    {"Tap_Sound.mp3",
     [] {
         Samples s;
         // A partial of 0 leaves that harmonic out: here the third is silent and the fourth sounds
         // at 0.2.
         bell(s, 0, 660, 0.12, 0.8, {1.0, 0.5, 0.0, 0.2}, 8);
         swoosh(s, 0, 1500, 900, 0.025, 1.2, 0.1);
         return s;
     }},
    {"Slide.mp3",
     [] {
         Samples s;
         swoosh(s, 0, 400, 2500, 0.35, 3.0, 0.4);
         return s;
     }},
    {"Camera.mp3",
     [] {
         Samples s;
         swoosh(s, 0, 4000, 2500, 0.05, 3.0, 0.1);
         swoosh(s, 0.09, 3000, 1800, 0.08, 3.0, 0.1);
         bell(s, 0.09, 240, 0.08, 0.4, {1.0}, 10);
         return s;
     }},
    {"Velly_Sound.mp3",
     [] {
         Samples s;
         const int steps[] = {3, 7, 10, 15, 19};
         // Adding 12 lifts the run by an octave. Notes start 0.06 s apart but ring for 0.5 s, so
         // they pile up into a chord.
         for (int i = 0; i < 5; ++i) bell(s, i * 0.06, note(steps[i] + 12), 0.5, 0.4);
         return s;
     }},
    {"Hair_Sound.mp3",
     [] {
         Samples s;
         swoosh(s, 0, 1500, 5000, 0.25, 2.0, 0.3);
         swoosh(s, 0.22, 1500, 5000, 0.25, 2.0, 0.3);
         bell(s, 0.4, note(22), 0.5, 0.35);
         return s;
     }},
    {"Dress_Sound.mp3",
     [] {
         Samples s;
         glide(s, 0, 300, 900, 0.35, 0.5);
         swoosh(s, 0, 600, 3000, 0.35, 1.5, 0.6);
         bell(s, 0.3, note(15), 0.6, 0.4);
         bell(s, 0.38, note(19), 0.6, 0.35);
         return s;
     }},
    {"Necklace_Sound.mp3",
     [] {
         Samples s;
         // The remainder makes the notes hop instead of climb: the offsets are 0, 5, 1, 6, 2, 7
         // above note 24.
         for (int i = 0; i < 6; ++i)
             bell(s, i * 0.05, note(24 + (i * 5) % 9), 0.35, 0.3, {1.0, 0.0, 0.5, 0.0, 0.3}, 7);
         return s;
     }},
    {"Earring_Sound.mp3",
     [] {
         Samples s;
         bell(s, 0, note(27), 0.8, 0.5, {1.0, 0.0, 0.0, 0.0, 0.0, 0.35}, 5);
         bell(s, 0.1, note(31), 0.7, 0.4, {1.0, 0.0, 0.0, 0.2}, 5);
         return s;
     }},
    {"Flower_Sound.mp3",
     [] {
         Samples s;
         const int harp[] = {-9, -5, -2, 3, 7, 10};
         for (int i = 0; i < 6; ++i)
             bell(s, i * 0.045, note(harp[i] + 12), 0.7, 0.3, {1.0, 0.5, 0.2}, 6);
         return s;
     }},
    {"Shoes_Sound.mp3",
     [] {
         Samples s;
         for (int i = 0; i < 2; ++i) {
             // The second tap is 100 Hz lower than the first, 800 after 900.
             bell(s, i * 0.16, 900 - i * 100, 0.08, 0.7, {1.0, 0.6, 0.3}, 9);
             swoosh(s, i * 0.16, 3000, 2000, 0.03, 1.5, 0.1);
         }
         return s;
     }},
};

}  // namespace

bool makeSound(const std::string& name, const std::string& path, const std::string& workDir,
               std::string& error) {
    // A prefix for intermediate files, unique for each sound name; encodeMp3 adds .wav to it.
    const std::string work = workDir + "/" + name;
    if (name == "BG.mp3") return encodeMp3(makeMusic(), path, work, true, error);
    for (const Synth& synth : kSynths) {
        if (name != synth.file) continue;
        Samples s = synth.make();
        level(s, kMix.effects, kMix.ceiling);
        return encodeMp3(s, path, work, false, error);
    }
    for (const PraiseClip& clip : praiseClips()) {
        if (name != clip.file) continue;
        Samples s;
        // Encoding is skipped if the clip could not be made, and `error` is then left as
        // makePraise set it.
        return makePraise(clip, kPraiseVoice, work, s, error) &&
               encodeMp3(s, path, work, false, error);
    }
    error = name + ": no sound of that name";
    return false;
}

}  // namespace assetgen
