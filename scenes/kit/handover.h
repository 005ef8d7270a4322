// Scene hand-over: every scene change of the game, by the identity of the scene it leads to.
#pragma once

#include "app/scenes.h"
#include "engine/scene/scene.h"

namespace kit {

inline constexpr float kFadeSeconds = 0.5f;  // every scene change fades through black

// Replaces the running scene with a new scene of that identity through the fade. When the new
// scene cannot be built the player stays on the running one, which keeps working; the log says so.
// While the new scene's assets are still on their way (a web page fetching them) it is not built
// early: the running scene plays on under a waiting picture and the hand-over goes on by itself
// once they are in. A later hand-over replaces a waiting one.
void handOverTo(SceneId to);

// The class of that scene's layer, as the event log names it.
const char* layerName(SceneId id);

// Whether every asset group that scene is built from is in.
bool sceneAssetsIn(SceneId id);

// The one shape of every scene's createScene: a new engine scene with a new layer as its only
// child; null when the layer cannot be built.
template <class SceneLayer>
engine::Scene* sceneHolding() {
    SceneLayer* layer = SceneLayer::create();
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (scene) scene->addChild(layer, 0);
    return scene;
}

}  // namespace kit
