// The scene the next button leads to: the dress-up scene, where the make-up is worn.
#include "scenes/makeup/makeup_handover.h"

#include "scenes/dressup/ozi_dressup.h"

engine::Scene* createDressUpScene() {
    return Ozi_DressUp::createScene();
}
