// Cutting a queued quad into pieces of its picture, and the pixels later opaque pieces cover.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture;

// A quad whose texels land on whole pixels one to one, without a turn: on each axis a design
// unit is a pixel and pixel = scale * texel + offset, the scale 1 or -1 (mirrored). Only such a
// quad can be cut into pieces that draw the very same pixels: every pixel centre samples a texel
// centre, so the texture coordinates GL interpolates over a piece pick the same texels with the
// same weights as over the whole. Scaled, turned or between pixels, GL would interpolate a
// rounding apart.
struct TexelsOnPixels {
    Rect texels;  // whole texels, from the top-left
    float scaleX, offsetX, scaleY, offsetY;
};

// Whether `quad` is such a quad in a destination of pixelWidth × pixelHeight showing `area`. Its
// texture coordinates must be whole texels made as texel / size, as a sprite makes them.
std::optional<TexelsOnPixels> texelsOnPixels(const Quad& quad, const Texture& texture,
                                             const Rect& area, int pixelWidth, int pixelHeight);
// The part of `quad` over `texels`: its corners moved onto the piece's sides, its colours kept.
Quad pieceOf(const Quad& quad, const TexelsOnPixels& on, const Rect& texels,
             const Texture& texture);
// The destination's pixels (from the lower-left) the part over `texels` covers.
Rect pixelsOf(const TexelsOnPixels& on, const Rect& texels, const Rect& area);

// Which pixels of a destination are known to end up under opaque pieces drawn after what is
// being planned: drawing there is wasted.
class CoveredPixels {
  public:
    CoveredPixels(int width, int height);
    void cover(const Rect& pixels);  // whole pixels from the lower-left
    // Every pixel of `pixels` inside the destination is covered (true when none is inside).
    bool covers(const Rect& pixels) const;
    bool empty() const { return empty_; }

  private:
    template <class Bits, class Word>
    bool eachWord(Bits* bits, const Rect& pixels, Word word) const;

    int width_, height_, words_;  // words_: 64-pixel words a row
    std::vector<std::uint64_t> bits_;
    bool empty_ = true;
};

}  // namespace engine
