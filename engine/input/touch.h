// One finger on the screen and the keys the game listens to.
#pragma once

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Escape on a keyboard and the phone's back key both arrive as Back.
enum class KeyCode : int { Unknown = 0, Back = 6, Enter = 35, Space = 59 };

// A touch as the view reports it (pixels, y down) and in design units (y up) through the scene
// manager's view. Without a view the two are the same numbers.
struct Touch {
    int id = 0;
    Vec2 viewLocation;       // pixels, y down
    Vec2 startViewLocation;  // pixels, where the touch began

    Vec2 location() const;       // design units, y up
    Vec2 startLocation() const;  // design units, y up
};

}  // namespace engine
