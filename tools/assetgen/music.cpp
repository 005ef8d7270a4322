// The music: eight bars of soft chords with a music-box tune, fading at both ends so the loop
// joins quietly.
#include "music.h"

#include "levels.h"
#include "synth.h"

namespace assetgen {

Samples makeMusic() {
    Samples s;
    const double bar = 2.0;
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int tune[16] = {3, 7, 10, 7, 5, 8, 12, 8, 0, 3, 7, 3, 2, 5, 10, 14};
    for (int b = 0; b < 8; ++b) {
        const int* c = chords[b % 4];
        pad(s, b * bar, {note(c[0] - 12), note(c[1] - 12), note(c[2] - 12)}, bar, 0.08);
        for (int k = 0; k < 4; ++k) {
            const int step = (b % 4) * 4 + k;
            bell(s, b * bar + k * bar / 4, note(tune[step] + (b >= 4 ? 12 : 0) - 9), 0.9, 0.22,
                 {1.0, 0.25, 0.1}, 5);
        }
    }
    s.resize(at(8 * bar));
    const int fade = at(0.05);
    for (int i = 0; i < fade; ++i) {
        s[i] *= float(i) / fade;
        s[s.size() - 1 - i] *= float(i) / fade;
    }
    level(s, kMix.music, kMix.ceiling);
    return s;
}

}  // namespace assetgen
