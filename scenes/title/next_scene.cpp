// Where play leads: the make-up scene.
#include "scenes/title/next_scene.h"

#include "scenes/makeup/ozi_makeup.h"

engine::Scene* createNextSceneAfterTitle() {
    return Ozi_MakeUp::createScene();
}
