// Which parts of a picture can colour a pixel and which cover what lies below, cell by cell.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

// The picture in square cells of kSide texels (the last column and row may be narrower), each
// judged by its texels and the one-texel margin round it that linear filtering reads from a
// sample inside the cell. Clear: every one of them is zero in all four channels, so whatever
// samples there draws nothing. Opaque: every one has alpha 255, so it covers what lies below.
// Mixed: anything else.
class TexelCells {
  public:
    enum class Kind : std::uint8_t { Clear, Opaque, Mixed };
    static constexpr int kSide = 16;  // texels

    // A rectangle of texels (from the top-left) of one kind: Opaque or not.
    struct Piece {
        Rect texels;
        bool opaque = false;
    };

    TexelCells() = default;  // no picture: every question answers "mixed"
    explicit TexelCells(const Image& image);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Kind at(int column, int row) const;  // Mixed outside the grid

    // Whether every sample inside `texels` (from the top-left) reads opaque texels only. A sample
    // within half a texel of the rectangle's edge still reads its own cell's margin, which leaves
    // room for the rounding of texture coordinates.
    bool opaqueOver(const Rect& texels) const;
    // Rectangles that together hold every cell of `area` that is not Clear, clipped to `area`:
    // neighbouring cells of one kind joined along a row, and rows of the same extent joined. The
    // Opaque ones come first; none overlap, so the order among them changes no pixel.
    std::vector<Piece> pieces(const Rect& area) const;
    // The same, with the cells `hidden` says nothing drawn there would be seen in (given the
    // cell's texels inside `area`) left out as well.
    using Hidden = std::function<bool(const Rect& texels)>;
    std::vector<Piece> pieces(const Rect& area, const Hidden& hidden) const;

  private:
    int columns_ = 0, rows_ = 0;
    std::vector<Kind> kinds_;  // row by row from the top
};

}  // namespace engine
