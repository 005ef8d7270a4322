// Script points live in the 768 × 1024 reference frame; the dispatcher wants view pixels.
#pragma once

#include "engine/core/math.h"

namespace runner {

// (x, y) in the reference frame, y up, placed the way the scenes place nodes: the design point
// (x * visible width / 768, y * visible height / 1024), then through the view into pixels, y down.
// Worked in doubles and rounded once, so a point lands on the same pixels however it was reached.
engine::Vec2 referenceToPixels(double x, double y);

struct ReferencePoint {
    double x = 0, y = 0;
};
// A reference point that referenceToPixels turns back into exactly these pixels, with as few
// decimals as that allows (a point a script named comes back as it was written).
ReferencePoint pixelsToReference(engine::Vec2 pixels);

}  // namespace runner
