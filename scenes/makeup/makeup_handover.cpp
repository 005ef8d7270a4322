// The scene the next button leads to. Until the dress-up scene is in the game this is an empty
// stand-in layer of its own class, so the hand-over can already be followed in the event log.
#include "scenes/makeup/makeup_handover.h"

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class DressUpStandIn final : public engine::Layer {};

engine::Scene* createDressUpScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (auto* standIn = engine::makeAutoreleased<DressUpStandIn>()) scene->addChild(standIn, 0);
    return scene;
}
