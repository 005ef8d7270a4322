// The word of praise that may follow an item: a draw from 1 to 21 and a table of clips by number.
#pragma once

#include <span>

namespace kit {

struct PraiseClip {
    int draw;          // the drawn number that brings this clip
    const char* file;  // the spoken clip
};

// The game's praise draw: arc4random (or the engine's replacement) modulo 21, plus 1.
int drawPraiseNumber();
// The clip the table gives for a drawn number, or null when that number brings none.
const char* praiseClipFor(int draw, std::span<const PraiseClip> clips);
// Draws a number and plays the clip it brings, if any, under the sound rule. The number is drawn
// whether or not sound is on.
void playPraise(std::span<const PraiseClip> clips);

}  // namespace kit
