// The scene the next button leads to. Until the dress-up scene is in the game this is a plain
// stand-in layer named "Ozi_DressUp", so the hand-over can be followed and tested already.
#include "scenes/makeup/makeup_handover.h"

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

engine::Scene* createDressUpScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (engine::Layer* standIn = engine::Layer::create()) {
        standIn->setName("Ozi_DressUp");
        scene->addChild(standIn, 0);
    }
    return scene;
}
