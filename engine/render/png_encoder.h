// PNG encoding of a picture as 8-bit RGB, deflated on the calling thread.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// The picture's colour over black (it is premultiplied), alpha dropped, rows unfiltered and
// deflated at the fastest level, so a photo fits inside the frame that takes it. Empty for an
// empty picture or when memory runs out.
std::vector<std::uint8_t> encodePngRgb(const Image& image);

}  // namespace engine
