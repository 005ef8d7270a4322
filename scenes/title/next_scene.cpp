// Where play leads. Until the make-up scene is part of the game, a bare layer of its own class
// stands in, so the hand-over can already be seen in the event log and tested.
#include "scenes/title/next_scene.h"

#include "engine/scene/layer.h"

class MakeUpStandIn : public engine::Layer {
  public:
    static MakeUpStandIn* create() { return engine::makeAutoreleased<MakeUpStandIn>(); }
};

engine::Scene* createNextSceneAfterTitle() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (MakeUpStandIn* layer = MakeUpStandIn::create()) scene->addChild(layer);
    return scene;
}
