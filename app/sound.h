// The sound rule: every effect in the game, praise included, starts only while sound is on.
#pragma once

#include <string>

// Plays `file` once (no loop, pitch 1.0, pan 0.0, gain 1.0) when MUSIC is 1, else does nothing.
// The test is made now, so switching sound off never cuts an effect already playing.
void playGameEffect(const std::string& file);
