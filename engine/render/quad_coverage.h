// How much of a framebuffer a queued quad covers: what its drawing costs, and whether it draws.
#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

// The pixels the quad's two triangles (strip order) cover inside a destination of pixelWidth ×
// pixelHeight pixels that shows `area` (world design units). 0 for a quad wholly outside or with
// no area, which the renderer leaves out. Parts where the triangles overlap count twice, as the
// GPU shades them twice.
double coveredPixels(const Quad& quad, const Rect& area, int pixelWidth, int pixelHeight);

}  // namespace engine
