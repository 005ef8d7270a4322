// Texel cells: what a picture's cells hold, judged with the margin linear filtering reads, and the
// pieces a rectangle of them makes.
#include "engine/render/texel_cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/render_test_support.h"

namespace {

using engine::Rect;
using engine::TexelCells;
using Kind = TexelCells::Kind;
constexpr int kSide = TexelCells::kSide;

// A picture of `columns` × `rows` cells, each texel set by `texel(x, y)`.
engine::Image cellsPicture(int columns, int rows,
                           const std::function<engine::Color4B(int, int)>& texel) {
    engine::Image image = render_test::solidImage(columns * kSide, rows * kSide, {0, 0, 0, 0});
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Color4B c = texel(x, y);
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

constexpr engine::Color4B kClear{0, 0, 0, 0}, kSolid{10, 20, 30, 255}, kHalf{60, 0, 0, 128};

TEST(TexelCells, JudgeEachCellWithTheTexelRoundIt) {
    const struct {
        const char* what;
        std::function<engine::Color4B(int, int)> texel;
        std::vector<Kind> kinds;  // 4 × 1 cells, left to right
    } cases[] = {
        {"all clear",
         [](int, int) { return kClear; },
         {Kind::Clear, Kind::Clear, Kind::Clear, Kind::Clear}},
        {"opaque on the right half",
         [](int x, int) { return x >= 2 * kSide ? kSolid : kClear; },
         // The cells beside the edge read one texel over it.
         {Kind::Clear, Kind::Mixed, Kind::Mixed, Kind::Opaque}},
        {"one glowing texel, colour without alpha",
         [](int x, int y) {
             return x == 40 && y == 3 ? engine::Color4B{0, 9, 0, 0} : kClear;
         },
         {Kind::Clear, Kind::Clear, Kind::Mixed, Kind::Clear}},
        {"translucent all over",
         [](int, int) { return kHalf; },
         {Kind::Mixed, Kind::Mixed, Kind::Mixed, Kind::Mixed}},
        {"a texel just past a cell's edge",
         [](int x, int) { return x == kSide ? kSolid : kClear; },
         {Kind::Mixed, Kind::Mixed, Kind::Clear, Kind::Clear}},
    };
    for (const auto& c : cases) {
        const TexelCells cells(cellsPicture(4, 1, c.texel));
        ASSERT_EQ(cells.columns(), 4) << c.what;
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(cells.at(column, 0), c.kinds[column]) << c.what << ", cell " << column;
    }
}

TEST(TexelCells, ADecodedOpaquePictureIsOpaqueEverywhereAndAnEdgeCellIsNarrower) {
    engine::Image image = render_test::solidImage(kSide + 5, 3, kSolid);
    image.opaque = true;
    const TexelCells cells(image);
    EXPECT_EQ(cells.columns(), 2);
    EXPECT_EQ(cells.rows(), 1);
    EXPECT_EQ(cells.at(1, 0), Kind::Opaque);
    EXPECT_TRUE(cells.opaqueOver(Rect(0, 0, kSide + 5, 3)));
    EXPECT_EQ(cells.at(2, 0), Kind::Mixed) << "outside the grid nothing is promised";
    EXPECT_FALSE(TexelCells().opaqueOver(Rect(0, 0, 1, 1)));
}

TEST(TexelCells, OpaqueOverAllowsTheRoundingOfTextureCoordinatesAndNoMore) {
    // Opaque from the third cell on.
    const TexelCells cells(
        cellsPicture(4, 1, [](int x, int) { return x >= 2 * kSide - 1 ? kSolid : kClear; }));
    ASSERT_EQ(cells.at(1, 0), Kind::Mixed);
    ASSERT_EQ(cells.at(2, 0), Kind::Opaque);
    EXPECT_TRUE(cells.opaqueOver(Rect(2 * kSide, 0, 2 * kSide, kSide)));
    EXPECT_TRUE(cells.opaqueOver(Rect(2 * kSide - 0.001f, 0, 2 * kSide, kSide)));
    EXPECT_FALSE(cells.opaqueOver(Rect(2 * kSide - 1, 0, 2 * kSide, kSide)));
    EXPECT_FALSE(cells.opaqueOver(Rect(2 * kSide, 0, 2 * kSide + 2, kSide))) << "past the picture";
}

TEST(TexelCells, PiecesLeaveOutClearCellsJoinNeighboursAndPutOpaqueFirst) {
    // 4 × 3 cells, nothing in the top row or the left column, translucent then opaque to the
    // right. Row 1 reads a texel of the empty row above, so it is mixed but for its first cell;
    // row 2 is clear, mixed, mixed, opaque.
    const TexelCells cells(cellsPicture(4, 3, [](int x, int y) {
        if (y < kSide + 1) return kClear;
        return x < kSide + 1 ? kClear : (x < 2 * kSide + 1 ? kHalf : kSolid);
    }));
    const std::vector<TexelCells::Piece> whole = cells.pieces(Rect(0, 0, 4 * kSide, 3 * kSide));
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_TRUE(whole[0].opaque);
    EXPECT_EQ(whole[0].texels, Rect(3 * kSide, 2 * kSide, kSide, kSide));
    EXPECT_FALSE(whole[1].opaque);
    EXPECT_EQ(whole[1].texels, Rect(kSide, kSide, 3 * kSide, kSide));
    EXPECT_FALSE(whole[2].opaque);
    EXPECT_EQ(whole[2].texels, Rect(kSide, 2 * kSide, 2 * kSide, kSide));

    // A part of the picture gives pieces clipped to it.
    const std::vector<TexelCells::Piece> part = cells.pieces(Rect(40, 20, 10, 30));
    ASSERT_EQ(part.size(), 3u);
    EXPECT_TRUE(part[0].opaque);
    EXPECT_EQ(part[0].texels, Rect(48, 32, 2, 16));
    EXPECT_EQ(part[1].texels, Rect(40, 20, 10, 12));
    EXPECT_EQ(part[2].texels, Rect(40, 32, 8, 16));
    EXPECT_TRUE(cells.pieces(Rect(0, 0, 4 * kSide, kSide)).empty()) << "a clear row";
}

}  // namespace
