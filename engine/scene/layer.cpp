// A layer fills the visible area from the origin.
#include "engine/scene/layer.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Makes a node that covers the visible area and forwards key and touch events to virtual handlers,
// each kind only once its listen method is called.
Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(SceneManager::instance().visibleSize());
    // With Node's default centre anchor, a 480x320 layer at (0, 0) would start at (-240, -160).
    setAnchor({0, 0});
    setPosition(0, 0);
    return true;
}

void Layer::listenForKeys() {
    auto* keys = KeyListener::create();
    keys->onPressed = [this](KeyCode key) { keyPressed(key); };
    keys->onReleased = [this](KeyCode key) { keyReleased(key); };
    // The callbacks hold a plain this; registering the layer as owner lets Node's cleanup and
    // destructor remove them in time.
    EventDispatcher::instance().addListener(keys, this);
}

void Layer::listenForTouches() {
    auto* touches = TouchListener::create();
    touches->swallows = false;
    touches->onBegan = [this](Touch& touch) { return touchBegan(touch); };
    touches->onMoved = [this](Touch& touch) { touchMoved(touch); };
    touches->onEnded = [this](Touch& touch) { touchEnded(touch); };
    touches->onCancelled = [this](Touch& touch) { touchCancelled(touch); };
    EventDispatcher::instance().addListener(touches, this);
}

}  // namespace engine
