// A scene fills the visible area from the origin.
#include "engine/scene/scene.h"

#include "engine/scene/scene_manager.h"

namespace engine {

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(SceneManager::instance().visibleSize());
    setAnchor({0, 0});
    setPosition(0, 0);
    return true;
}

}  // namespace engine
