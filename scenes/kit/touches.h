// The two things every scene does with a finger besides its own tests: hit a node, log the end.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace kit {

// Hit tests ignore visibility: a node that must not react is parked far outside the view.
inline bool hits(const engine::Node* node, engine::Vec2 layerPoint) {
    return node->boundsInParent().containsPoint(layerPoint);
}

// The dressing scenes' line when a touch ends: "X==>%f,Y==%f" with the layer point.
void logTouchEnded(const char* tag, engine::Vec2 layerPoint);

}  // namespace kit
