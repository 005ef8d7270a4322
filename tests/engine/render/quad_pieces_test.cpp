// Quad pieces: which quads lie on whole pixels, and the pixels later opaque pieces cover.
#include "engine/render/quad_pieces.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Quad;
using engine::Rect;
using engine::Vec2;

// The quad over texels [x0, x1) × [y0, y1) of a 64 × 32 texture, its corners at `corners`.
Quad quadOver(float x0, float y0, float x1, float y1, const Vec2 (&corners)[4]) {
    // Corners run lower left, lower right, upper left, upper right for an upright quad. Texture
    // rows count downwards while world y grows upwards, so the first two corners take y1. For
    // texels 8..40 by 0..20, corner 0 gets u = 8 / 64 = 0.125 and v = 20 / 32 = 0.625.
    const float uv[4][2] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i].position = corners[i];
        quad.corners[i].u = uv[i][0] / 64;
        quad.corners[i].v = uv[i][1] / 32;
    }
    return quad;
}

TEST(QuadPieces, OnlyAQuadWhoseTexelsLandOnWholePixelsOneToOneCanBeCut) {
    engine::Runtime runtime;
    engine::RefPtr<engine::Texture> texture =
        engine::Texture::create(render_test::solidImage(64, 32, {0, 0, 0, 0}));
    // 100 design units over 100 pixels make one pixel a unit, so the corner coordinates in the
    // table can be read as pixels.
    const Rect area(0, 0, 100, 100);
    const struct {
        const char* what;
        Quad quad;
        bool onPixels;
    } cases[] = {
        {"upright", quadOver(8, 0, 40, 20, {{10, 5}, {42, 5}, {10, 25}, {42, 25}}), true},
        {"mirrored", quadOver(8, 0, 40, 20, {{42, 5}, {10, 5}, {42, 25}, {10, 25}}), true},
        {"half a pixel over",
         quadOver(8, 0, 40, 20, {{10.5f, 5}, {42.5f, 5}, {10.5f, 25}, {42.5f, 25}}), false},
        {"twice the size", quadOver(8, 0, 40, 20, {{10, 5}, {74, 5}, {10, 45}, {74, 45}}), false},
        {"a quarter turned", quadOver(8, 0, 40, 20, {{10, 5}, {10, 37}, {-10, 5}, {-10, 37}}),
         false},
        {"between texels", quadOver(8.5f, 0, 40.5f, 20, {{10, 5}, {42, 5}, {10, 25}, {42, 25}}),
         false},
    };
    for (const auto& c : cases) {
        const auto on = engine::texelsOnPixels(c.quad, *texture, area, 100, 100);
        EXPECT_EQ(on.has_value(), c.onPixels) << c.what;
        if (!on) continue;
        // The last two numbers are width and height: texels 8..40 by 0..20 become (8, 0, 32, 20),
        // and mirroring the corners does not change them.
        EXPECT_EQ(on->texels, Rect(8, 0, 32, 20)) << c.what;
        // A piece keeps the quad's mapping: texels 16..24 of the top rows land 8 pixels in.
        const Quad piece = engine::pieceOf(c.quad, *on, Rect(16, 0, 8, 4), *texture);
        const Rect pixels = engine::pixelsOf(*on, Rect(16, 0, 8, 4), area);
        EXPECT_EQ(pixels.size, engine::Size(8, 4)) << c.what;
        // The quad's top edge is at y = 25 and the piece takes its top 4 texel rows, so it spans
        // 21..25.
        EXPECT_EQ(pixels.minY(), 21) << c.what;
        EXPECT_FLOAT_EQ(piece.corners[2].v, 0) << c.what;
    }
    // With 200 pixels over the same 100 units each texel would spread over 2 × 2 pixels, so even
    // the upright quad is refused.
    EXPECT_FALSE(engine::texelsOnPixels(cases[0].quad, *texture, area, 200, 200))
        << "two pixels a design unit";
}

TEST(QuadPieces, CoveredPixelsAreKnownToTheLastPixelAcrossWords) {
    // A width of 130 is two full 64-bit words and two pixels more, so a row ends inside its third
    // word.
    engine::CoveredPixels covered(130, 4);
    EXPECT_FALSE(covered.covers(Rect(0, 0, 1, 1)));
    EXPECT_TRUE(covered.covers(Rect(200, 0, 5, 5))) << "nothing of it inside";
    covered.cover(Rect(60, 1, 70, 2));  // x 60..129 over two words and a bit of a third
    EXPECT_TRUE(covered.covers(Rect(60, 1, 70, 2)));
    EXPECT_TRUE(covered.covers(Rect(64, 2, 64, 1)));
    EXPECT_TRUE(covered.covers(Rect(100, 1, 50, 2))) << "the part past the edge does not count";
    // Each of these three reaches one column or row beyond the covered x 60..129, y 1..2: column
    // 59, row 0, then row 3. A single uncovered pixel is enough for a no.
    EXPECT_FALSE(covered.covers(Rect(59, 1, 10, 1)));
    EXPECT_FALSE(covered.covers(Rect(60, 0, 10, 2)));
    EXPECT_FALSE(covered.covers(Rect(60, 1, 10, 3)));
}

}  // namespace
