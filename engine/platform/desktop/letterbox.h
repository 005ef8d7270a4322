// Where the game's picture lies in a window of any size: its own shape, as large as fits, centred.
#pragma once

#include "engine/core/math.h"

namespace engine {

// A window resized to another shape shows black bars beside or above and below the game.
struct Letterbox {
    int x = 0, y = 0;           // the picture's lower-left corner in the drawable, pixels
    int width = 0, height = 0;  // the picture, pixels

    // The place of a game of `game` pixels in a drawable of `drawable` pixels.
    static Letterbox fit(Size game, Size drawable);
    // A window point (y down, of a window `window` points large over a drawable of `drawable`
    // pixels: they differ on a high-density display) in the game's pixels, y down. A point on a
    // bar lies outside the game.
    Vec2 toGame(Vec2 windowPoint, Size window, Size drawable, Size game) const;
};

}  // namespace engine
