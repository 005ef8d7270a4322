// Listeners the game binds to its handlers: a single-touch listener and a key listener.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/input/touch.h"

namespace engine {

// Follows one touch at a time per touch id. onBegan decides whether the listener claims the touch;
// only a claimed touch brings onMoved, onEnded and onCancelled. A swallowing listener that claims a
// touch keeps it from every listener below it.
class TouchListener : public Ref {
  public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch&)> onBegan;  // true claims the touch
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallows = false;
};

// Every key listener of the running scene hears every key; keys are never swallowed.
class KeyListener : public Ref {
  public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
};

}  // namespace engine
