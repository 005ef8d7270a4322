// A full-screen node whose input handlers the game overrides and binds to its listeners.
#pragma once

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace engine {

// Content size = the visible size, anchor (0, 0), position (0, 0). A layer registers no listener
// by itself: the game asks for them, at the point of its building where they belong.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    // A key listener bound to keyPressed/keyReleased, at scene-graph priority for this layer.
    void listenForKeys();
    // A single-touch listener bound to the touch handlers, at scene-graph priority for this
    // layer; it does not swallow, so controls below still see what it does not claim.
    void listenForTouches();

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
