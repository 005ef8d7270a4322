// Texel cells: one pass over a picture when it is loaded, answers from the grid after.
#include "engine/render/texel_cells.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSide = TexelCells::kSide;

// The cell's texels and their one-texel margin, clipped to the picture.
TexelCells::Kind judge(const Image& image, int column, int row) {
    // The ends are half-open. In a picture 40 texels wide, column 0 reads x 0 to 16, column 1
    // reads 15 to 32 and column 2 reads 31 to 39, cut off by the picture's edge.
    const int x0 = std::max(0, column * kSide - 1),
              x1 = std::min(image.width, (column + 1) * kSide + 1);
    const int y0 = std::max(0, row * kSide - 1), y1 = std::min(image.height, (row + 1) * kSide + 1);
    bool anything = false, allOpaque = true;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* t = &image.pixels[(static_cast<std::size_t>(y) * image.width + x0) * 4];
        for (int x = x0; x < x1; ++x, t += 4) {
            // All four channels count, not alpha alone: a texel with colour but zero alpha still
            // keeps the cell from being Clear.
            anything = anything || (t[0] | t[1] | t[2] | t[3]);
            allOpaque = allOpaque && t[3] == 255;
        }
        // Once something is there and something is not opaque, no later row can change the answer.
        // An all-zero start has to read on, since the cell may yet prove Clear.
        if (anything && !allOpaque) return TexelCells::Kind::Mixed;
    }
    if (!anything) return TexelCells::Kind::Clear;
    return allOpaque ? TexelCells::Kind::Opaque : TexelCells::Kind::Mixed;
}

// The cells [first, last] a span of texels reaches, the span's ends moved `inset` texels inwards.
void cellSpan(float from, float to, float inset, int cells, int& first, int& last) {
    float a = from + inset, b = to - inset;
    // A span narrower than twice the inset would turn inside out, so it shrinks to its middle: 16
    // to 16.25 becomes 16.125, which lies in cell 1.
    if (b < a) a = b = (from + to) / 2;
    first = std::max(0, static_cast<int>(std::floor(a / kSide)));
    last = std::min(cells - 1, static_cast<int>(std::floor(b / kSide)));
}

}  // namespace

// An empty picture leaves the grid without cells, the state the queries below test for. Otherwise
// sizes round up, so 40 texels make (40 + 15) / 16 = 3 columns, the last one 8 texels wide. A
// picture flagged opaque keeps the initial Opaque everywhere and its pixels are not read.
TexelCells::TexelCells(const Image& image) {
    if (image.empty()) return;
    columns_ = (image.width + kSide - 1) / kSide;
    rows_ = (image.height + kSide - 1) / kSide;
    kinds_.assign(static_cast<std::size_t>(columns_) * rows_, Kind::Opaque);
    if (image.opaque) return;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            kinds_[static_cast<std::size_t>(row) * columns_ + column] = judge(image, column, row);
}

TexelCells::Kind TexelCells::at(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return Kind::Mixed;
    return kinds_[static_cast<std::size_t>(row) * columns_ + column];
}

bool TexelCells::opaqueOver(const Rect& texels) const {
    if (kinds_.empty()) return false;
    // A quarter texel: far more than the rounding of a coordinate, less than the margin's half.
    constexpr float kInset = 0.25f;
    // cellSpan() clamps to the grid, so a rectangle reaching outside would otherwise be judged by
    // the edge cells alone.
    if (texels.minX() < -kInset || texels.minY() < -kInset ||
        texels.maxX() > columns_ * kSide + kInset || texels.maxY() > rows_ * kSide + kInset)
        return false;
    int c0, c1, r0, r1;
    // The inset keeps an edge lying on a cell border from pulling in the next cell: 0 to 32
    // becomes 0.25 to 31.75 and reaches cells 0 and 1, where 32 / 16 would add cell 2. Both ends
    // are inclusive here, unlike in pieces().
    cellSpan(texels.minX(), texels.maxX(), kInset, columns_, c0, c1);
    cellSpan(texels.minY(), texels.maxY(), kInset, rows_, r0, r1);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            if (at(column, row) != Kind::Opaque) return false;
    return true;
}

std::vector<TexelCells::Piece> TexelCells::pieces(const Rect& area) const {
    return pieces(area, {});
}

// Sweeps the rows from the top, keeping in `open` the runs that reach down to the current row. A
// run is written out when the next row does not continue it with the same ends and kind. Without a
// grid the whole area comes back as one piece that is not opaque, and `hidden` is not asked.
std::vector<TexelCells::Piece> TexelCells::pieces(const Rect& area, const Hidden& hidden) const {
    std::vector<Piece> out;
    if (area.size.width <= 0 || area.size.height <= 0) return out;
    if (kinds_.empty()) {
        out.push_back({area, false});
        return out;
    }
    // First cells round down and end cells round up, so partly covered cells are included: x from
    // 10 to 40 gives cells 0 to 3, the end excluded. close() then cuts the pieces back to 10 and
    // 40.
    const int c0 = std::max(0, static_cast<int>(std::floor(area.minX() / kSide)));
    const int c1 = std::min(columns_, static_cast<int>(std::ceil(area.maxX() / kSide)));
    const int r0 = std::max(0, static_cast<int>(std::floor(area.minY() / kSide)));
    const int r1 = std::min(rows_, static_cast<int>(std::ceil(area.maxY() / kSide)));
    // A run of one kind along a row, in cells, and the row it started on.
    struct Run {
        int first, end, top;
        Kind kind;
    };
    std::vector<Run> open, next;
    auto close = [&](const Run& run, int bottom) {
        const float x0 = std::max(area.minX(), static_cast<float>(run.first * kSide));
        const float x1 = std::min(area.maxX(), static_cast<float>(run.end * kSide));
        const float y0 = std::max(area.minY(), static_cast<float>(run.top * kSide));
        const float y1 = std::min(area.maxY(), static_cast<float>(bottom * kSide));
        if (x1 > x0 && y1 > y0)
            out.push_back({Rect(x0, y0, x1 - x0, y1 - y0), run.kind == Kind::Opaque});
    };
    // The cell's kind for the pieces: a hidden cell counts as clear.
    auto kindFor = [&](int column, int row) {
        const Kind kind = at(column, row);
        if (kind == Kind::Clear || !hidden) return kind;
        const float x0 = std::max(area.minX(), static_cast<float>(column * kSide));
        const float x1 = std::min(area.maxX(), static_cast<float>((column + 1) * kSide));
        const float y0 = std::max(area.minY(), static_cast<float>(row * kSide));
        const float y1 = std::min(area.maxY(), static_cast<float>((row + 1) * kSide));
        return hidden(Rect(x0, y0, x1 - x0, y1 - y0)) ? Kind::Clear : kind;
    };
    // Holds one row of kinds, so `hidden` is asked at most once per cell although the run search
    // compares a cell more than once.
    std::vector<Kind> kinds(static_cast<std::size_t>(std::max(0, c1 - c0)));
    // One step past the last row: at r1 no runs are found, so all that is still open gets closed.
    for (int row = r0; row <= r1; ++row) {
        next.clear();
        if (row < r1) {
            for (int column = c0; column < c1; ++column) kinds[column - c0] = kindFor(column, row);
        }
        for (int column = c0; row < r1 && column < c1;) {
            const Kind kind = kinds[column - c0];
            int end = column + 1;
            while (end < c1 && kinds[end - c0] == kind) ++end;
            // Clear cells end a run but start none, which is how they stay out of the result.
            if (kind != Kind::Clear) next.push_back({column, end, row, kind});
            column = end;
        }
        // A run the row above had with the same ends and kind grows down; the rest are done.
        for (Run& run : next) {
            auto above = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.first == run.first && o.end == run.end && o.kind == run.kind;
            });
            if (above != open.end()) {
                // The continued run takes over the top of the one above, and that one leaves
                // `open`, so what remains there is exactly what ended. Runs over rows 0 and 1
                // close at row 2 and span y 0 to 32.
                run.top = above->top;
                open.erase(above);
            }
        }
        for (const Run& run : open) close(run, row);
        open.swap(next);
    }
    std::stable_partition(out.begin(), out.end(), [](const Piece& p) { return p.opaque; });
    return out;
}

}  // namespace engine
