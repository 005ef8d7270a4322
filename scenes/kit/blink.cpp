// The two halves of a blink.
#include "scenes/kit/blink.h"

namespace kit {

// No pointer is tested for null, so the eyeshadow, the lids and each listed part must exist before
// the first blink.
void shutEyes(engine::Node* eyeshadow, engine::Node* lids,
              std::initializer_list<engine::Node*> open) {
    eyeshadow->setZOrder(kEyeshadowOverLids);
    for (engine::Node* part : open) part->setVisible(false);
    lids->setVisible(true);
}

void openEyes(engine::Node* eyeshadow, engine::Node* lids,
              std::initializer_list<engine::Node*> open) {
    eyeshadow->setZOrder(kEyeshadowUnderWhites);
    // Shows each listed part whatever its state before the blink, so a part meant to stay hidden
    // must be left out of the list.
    for (engine::Node* part : open) part->setVisible(true);
    lids->setVisible(false);
}

}  // namespace kit
