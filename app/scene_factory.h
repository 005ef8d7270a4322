// Wraps a freshly built layer in a new engine scene, the one shape every scene's createScene has.
#pragma once

#include "engine/scene/scene.h"

// Null when the layer could not be built, so the caller stays on its own scene.
template <class SceneLayer>
engine::Scene* createSceneWith() {
    SceneLayer* layer = SceneLayer::create();
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (scene) scene->addChild(layer, 0);
    return scene;
}
