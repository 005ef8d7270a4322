// Quad pieces: whole-pixel quads found and cut, and a bit a pixel for what later pieces cover.
#include "engine/render/quad_pieces.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine {

namespace {

// Finds quads that put one texel on exactly one pixel, cuts pieces from them and tracks covered
// pixels. texelsOnPixels derives a scale of 1 or -1 and an offset for each axis; pieceOf and
// pixelsOf use that mapping to turn a texel rectangle into a quad or a destination rectangle.
// CoveredPixels takes such pixel rectangles and marks or tests them 64 pixels at a time.
bool whole(float v) {
    return v == std::floor(v);
}

// The pixel span [first, end) of a rectangle's side, clipped to 0..size.
void clippedSpan(float from, float to, int size, int& first, int& end) {
    // The ends may come in either order. A span of -3..5 on a size of 4 becomes 0..4; one wholly
    // outside gives end <= first, which eachWord takes as empty.
    first = std::max(0, static_cast<int>(std::min(from, to)));
    end = std::min(size, static_cast<int>(std::max(from, to)));
}

}  // namespace

std::optional<TexelsOnPixels> texelsOnPixels(const Quad& quad, const Texture& texture,
                                             const Rect& area, int pixelWidth, int pixelHeight) {
    // One design unit must be one pixel and the area must start on a whole unit, or whole
    // positions would not be whole pixels.
    if (pixelWidth != area.size.width || pixelHeight != area.size.height || !whole(area.minX()) ||
        !whole(area.minY()))
        return std::nullopt;
    const float w = static_cast<float>(texture.pixelWidth());
    const float h = static_cast<float>(texture.pixelHeight());
    Vec2 texel[4];
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& corner = quad.corners[i];
        texel[i] = {std::round(corner.u * w), std::round(corner.v * h)};
        // The coordinate must be exactly what dividing a whole texel by the size gives, the same
        // division pieceOf uses. On a 256-texel side, 0.25 is texel 64 and passes.
        if (corner.u != texel[i].x / w || corner.v != texel[i].y / h) return std::nullopt;
        if (!whole(corner.position.x) || !whole(corner.position.y)) return std::nullopt;
    }
    const Vec2 p0 = quad.corners[0].position, p3 = quad.corners[3].position;
    // Corners 0 and 3 are opposite; if they share a texel column or row, the divisions below would
    // be by zero.
    if (texel[3].x == texel[0].x || texel[3].y == texel[0].y) return std::nullopt;
    TexelsOnPixels on{};
    on.scaleX = (p3.x - p0.x) / (texel[3].x - texel[0].x);
    on.scaleY = (p3.y - p0.y) / (texel[3].y - texel[0].y);
    if (std::fabs(on.scaleX) != 1 || std::fabs(on.scaleY) != 1) return std::nullopt;
    // Position = scale * texel + offset. Texel 10 at x 50 with scale -1 gives offset 60, so texel
    // 20 lands at x 40.
    on.offsetX = p0.x - on.scaleX * texel[0].x;
    on.offsetY = p0.y - on.scaleY * texel[0].y;
    // The mapping came from corners 0 and 3 alone; corners 1 and 2 must fit it too, which turns
    // down rotated and skewed quads.
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = quad.corners[i].position;
        if (p.x != on.scaleX * texel[i].x + on.offsetX ||
            p.y != on.scaleY * texel[i].y + on.offsetY)
            return std::nullopt;
    }
    const float x0 = std::min(texel[0].x, texel[3].x), y0 = std::min(texel[0].y, texel[3].y);
    on.texels =
        Rect(x0, y0, std::fabs(texel[3].x - texel[0].x), std::fabs(texel[3].y - texel[0].y));
    return on;
}

Quad pieceOf(const Quad& quad, const TexelsOnPixels& on, const Rect& texels,
             const Texture& texture) {
    const float w = static_cast<float>(texture.pixelWidth());
    const float h = static_cast<float>(texture.pixelHeight());
    Quad piece = quad;
    for (QuadVertex& corner : piece.corners) {
        const bool left = std::round(corner.u * w) == on.texels.minX();
        const bool top = std::round(corner.v * h) == on.texels.minY();
        const float x = left ? texels.minX() : texels.maxX();
        const float y = top ? texels.minY() : texels.maxY();
        corner.position = {on.scaleX * x + on.offsetX, on.scaleY * y + on.offsetY};
        corner.u = x / w;
        corner.v = y / h;
    }
    return piece;
}

// The area's origin is subtracted to count from the destination's corner. A scale of -1 swaps the
// ends, hence the min and fabs.
Rect pixelsOf(const TexelsOnPixels& on, const Rect& texels, const Rect& area) {
    const float x0 = on.scaleX * texels.minX() + on.offsetX - area.minX();
    const float x1 = on.scaleX * texels.maxX() + on.offsetX - area.minX();
    const float y0 = on.scaleY * texels.minY() + on.offsetY - area.minY();
    const float y1 = on.scaleY * texels.maxY() + on.offsetY - area.minY();
    return Rect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
}

// Calls `word(bits, mask)` for each 64-pixel word of the rows `pixels` reaches inside the
// destination, with the mask of its bits inside `pixels`, until one returns false; false if one
// did. `Bits` is const for a question, not for a change.
template <class Bits, class Word>
bool CoveredPixels::eachWord(Bits* bits, const Rect& pixels, Word word) const {
    int x0, x1, y0, y1;
    clippedSpan(pixels.minX(), pixels.maxX(), width_, x0, x1);
    clippedSpan(pixels.minY(), pixels.maxY(), height_, y0, y1);
    for (int y = y0; x0 < x1 && y < y1; ++y) {
        Bits* row = bits + static_cast<std::size_t>(y) * words_;
        for (int x = x0; x < x1;) {
            // Pixels 60 to 69 take two turns: n = 4 at bit 60 of the first word, then n = 6 at bit
            // 0 of the next.
            const int bit = x % 64, n = std::min(64 - bit, x1 - x);
            // Shifting a 64-bit value by 64 is undefined, so a full word gets its mask separately.
            const std::uint64_t mask =
                n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1) << bit;
            if (!word(row[x / 64], mask)) return false;
            x += n;
        }
    }
    return true;
}

// Each row starts on a fresh word: a width of 65 takes 2 words. Negative sizes become 0, which
// leaves no bits.
CoveredPixels::CoveredPixels(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      words_((width_ + 63) / 64),
      bits_(static_cast<std::size_t>(words_) * height_) {}

void CoveredPixels::cover(const Rect& pixels) {
    eachWord(bits_.data(), pixels, [this](std::uint64_t& bits, std::uint64_t mask) {
        bits |= mask;
        // Set only when a word is visited, so a rectangle wholly outside leaves the flag alone.
        empty_ = false;
        return true;
    });
}

// A rectangle that is empty or wholly outside counts as covered, since no word is visited to say
// otherwise.
bool CoveredPixels::covers(const Rect& pixels) const {
    return eachWord(bits_.data(), pixels, [this](const std::uint64_t& bits, std::uint64_t mask) {
        return !empty_ && (bits & mask) == mask;
    });
}

}  // namespace engine
