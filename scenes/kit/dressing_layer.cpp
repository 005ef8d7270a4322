// Reading the view a dressing scene is laid out by.
#include "scenes/kit/dressing_layer.h"

#include "engine/scene/scene_manager.h"

namespace kit {

namespace {
constexpr float kReferenceWidth = 768;    // design units
constexpr float kReferenceHeight = 1024;  // design units
}  // namespace

void DressingLayer::readVisibleSize() {
    visibleSize = engine::SceneManager::instance().visibleSize();
    refScaleX = visibleSize.width / kReferenceWidth;
    refScaleY = visibleSize.height / kReferenceHeight;
}

}  // namespace kit
