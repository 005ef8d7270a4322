// Which pictures are round: square, and clear outside the circle one texel inside their edge.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "tests/support/render_test_support.h"

namespace {

using render_test::solidImage;

// A `width` × `height` picture, clear but where `lit(x, y)` (texel centres, from the top-left).
engine::Image picture(int width, int height, const std::function<bool(float, float)>& lit) {
    // The picture starts with every byte zero, so a texel that `lit` refuses keeps no colour and
    // no alpha.
    engine::Image image = solidImage(width, height, {0, 0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (lit(x + 0.5f, y + 0.5f)) {
                // Rows are packed with four bytes a texel: in a picture 16 wide, texel (2, 1)
                // starts at byte (1 * 16 + 2) * 4 = 72.
                std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = p[3] = 255;
            }
    return image;
}

std::function<bool(float, float)> disc(float cx, float cy, float radius) {
    return [=](float x, float y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

TEST(RoundPicture, IsSquareAndClearOutsideTheCircleATexelInsideItsEdge) {
    engine::Runtime runtime;
    engine::Image glowInACorner = solidImage(16, 16, {0, 0, 0, 0});
    glowInACorner.pixels[1] = 40;  // colour but no alpha still adds light
    struct Case {
        const char* what;
        engine::Image image;
        bool round;
    } cases[] = {
        {"a disc of radius 7 in 16 x 16", picture(16, 16, disc(8, 8, 7)), true},
        {"a disc of radius 7 in 15 x 15", picture(15, 15, disc(7.5f, 7.5f, 6.5f)), true},
        {"a disc reaching the edge's middle", picture(16, 16, disc(8, 8, 7.6f)), false},
        {"the disc a texel off the centre", picture(16, 16, disc(9, 8, 7)), false},
        {"one texel in a corner", picture(16, 16, [](float x, float y) { return x < 1 && y < 1; }),
         false},
        {"a glow in a corner", glowInACorner, false},
        {"a disc in a picture wider than high", picture(16, 12, disc(8, 6, 4)), false},
        {"a clear picture", solidImage(16, 16, {0, 0, 0, 0}), true},
        {"a single texel", solidImage(1, 1, {200, 0, 0, 200}), false},
        {"two by two texels", solidImage(2, 2, {200, 0, 0, 200}), false},
        {"an opaque square", solidImage(16, 16, {9, 9, 9, 255}), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The image is moved out of the table, which is why the loop takes its cases by non-const
        // reference. Each image can be used only once.
        engine::RefPtr<engine::Texture> texture = engine::Texture::create(std::move(c.image));
        EXPECT_EQ(texture->isRound(), c.round);
    }
}

}  // namespace
