// A layer fills the visible area from the origin.
#include "engine/scene/layer.h"

#include "engine/scene/scene_manager.h"

namespace engine {

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(SceneManager::instance().visibleSize());
    setAnchor({0, 0});
    setPosition(0, 0);
    return true;
}

}  // namespace engine
