// Delivers touches and keys to listeners bound to nodes, the node drawn on top asked first.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/input/listener.h"
#include "engine/input/touch.h"

namespace engine {

class Node;

// Listeners are bound to a node and heard only while that node is in the running scene. Priority
// follows the scene graph: the listener whose node is drawn last is asked first (listeners of one
// node in the order they were added). While a scene transition runs no input reaches any scene.
// A paused listener hears nothing, not even the end of a touch it claimed before.
class EventDispatcher : public Service<EventDispatcher> {
  public:
    // ---- listeners ---------------------------------------------------------------------------
    void addListener(TouchListener* listener, Node* node);
    void addListener(KeyListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    void removeListenersOf(Node* node);  // on the node's cleanup
    void pauseListenersOf(Node* node);   // that node's own listeners, not its children's
    void resumeListenersOf(Node* node);
    bool listenersPausedOf(const Node* node) const;  // true when it has some and all are paused
    std::size_t listenerCount() const;

    // ---- input -------------------------------------------------------------------------------
    void dispatchTouch(TouchPhase phase, int id, Vec2 viewLocation);  // pixels, y down
    void dispatchKey(KeyCode code, bool pressed);

    void reset();  // drops every listener and every claimed touch

    struct Entry;

  private:
    std::vector<std::shared_ptr<Entry>> ordered(bool touch) const;
    void sweep();

    std::vector<std::shared_ptr<Entry>> entries_;
    struct TouchTrack {
        int id;
        Vec2 start;
    };
    std::vector<TouchTrack> tracks_;
};

}  // namespace engine
