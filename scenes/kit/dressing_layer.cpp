// Reading the view a dressing scene is laid out by.
#include "scenes/kit/dressing_layer.h"

#include "app/reference_frame.h"
#include "engine/scene/scene_manager.h"

namespace kit {

void DressingLayer::readVisibleSize() {
    visibleSize = engine::SceneManager::instance().visibleSize();
    refScaleX = visibleSize.width / kReferenceFrame.width;
    refScaleY = visibleSize.height / kReferenceFrame.height;
}

}  // namespace kit
