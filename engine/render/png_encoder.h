// PNG encoding of a picture as 8-bit RGB, deflated in bands side by side so a photo fits a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// The picture's colour over black (it is premultiplied), alpha dropped, rows unfiltered and
// deflated at the fastest level. Large pictures are split into bands of rows deflated on
// separate threads and joined into one zlib stream, which any PNG reader decodes as usual.
// Empty for an empty picture.
std::vector<std::uint8_t> encodePngRgb(const Image& image);

}  // namespace engine
