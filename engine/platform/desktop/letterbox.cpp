// Fitting the game's picture into a window, and a window point back onto the picture.
#include "engine/platform/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Size game, Size drawable) {
    if (game.width <= 0 || game.height <= 0 || drawable.width <= 0 || drawable.height <= 0)
        return {};
    const double scale =
        std::min(double(drawable.width) / game.width, double(drawable.height) / game.height);
    Letterbox box;
    box.width = std::max(1, int(std::lround(game.width * scale)));
    box.height = std::max(1, int(std::lround(game.height * scale)));
    box.x = (int(drawable.width) - box.width) / 2;
    box.y = (int(drawable.height) - box.height) / 2;
    return box;
}

Vec2 Letterbox::toGame(Vec2 windowPoint, Size window, Size drawable, Size game) const {
    // Window points to drawable pixels, then from the picture's top-left corner to game pixels.
    const double px = double(windowPoint.x) * drawable.width / std::max(1.0f, window.width);
    const double py = double(windowPoint.y) * drawable.height / std::max(1.0f, window.height);
    const double top = double(drawable.height) - y - height;
    return Vec2(float((px - x) * game.width / std::max(1, width)),
                float((py - top) * game.height / std::max(1, height)));
}

}  // namespace engine
