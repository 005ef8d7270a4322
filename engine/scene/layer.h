// A full-screen node whose input handlers the game overrides and binds to its listeners.
#pragma once

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace engine {

// Content size = the visible size, anchor (0, 0), position (0, 0). A layer registers no listener
// by itself: the game binds a TouchListener and a KeyListener to these handlers.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    virtual bool touchBegan(Touch&) { return false; }  // true claims the touch
    virtual void touchMoved(Touch&) {}
    virtual void touchEnded(Touch&) {}
    virtual void touchCancelled(Touch&) {}
    virtual void keyPressed(KeyCode) {}
    virtual void keyReleased(KeyCode) {}

    Layer() = default;

  protected:
    ~Layer() override = default;
};

}  // namespace engine
