// Script points live in the 768 × 1024 reference frame; the dispatcher wants view pixels.
#pragma once

#include "engine/core/math.h"

namespace runner {

// (x, y) in the reference frame, y up, placed the way the scenes place nodes: the design point
// (x * visible width / 768, y * visible height / 1024), then through the view into pixels, y down.
engine::Vec2 referenceToPixels(engine::Vec2 reference);

// The reference point that referenceToPixels turns back into exactly these pixels, written as
// plainly as possible (a click at a whole pixel usually comes back as a round number).
engine::Vec2 pixelsToReference(engine::Vec2 pixels);

}  // namespace runner
