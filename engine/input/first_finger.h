// Many pointers as the game's one finger: the first finger down (or the mouse) is it; any other
// finger is ignored until it lifts, and one that came down meanwhile stays ignored.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine {

enum class PointerChange { Down, Move, Up, Cancel };

class FirstFinger {
  public:
    struct Step {
        TouchPhase phase;
        Vec2 pixels;
    };
    // What the game's finger does on this pointer event: nothing for any other pointer; a second
    // Down of the finger itself (its release was lost) ends the old touch before it begins anew.
    std::vector<Step> follow(PointerChange change, int pointer, Vec2 pixels);
    // The finger is gone without a word (the page was hidden): the platform has ended its touch.
    void forget() { finger_.reset(); }
    bool down() const { return finger_.has_value(); }

  private:
    std::optional<int> finger_;
    Vec2 last_;
};

}  // namespace engine
