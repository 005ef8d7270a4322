// The contact sheet: every shot gets a cell in reading order, pictures scaled into it.
#include "runner/contact_sheet.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

engine::Image solid(int w, int h, engine::Color4B c) {
    engine::Image image{w, h, {}};
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    return image;
}

TEST(ContactSheet, PlacesShotsInReadingOrderScaledToTheirCells) {
    std::vector<LabelledShot> shots = {{"red", solid(40, 80, {255, 0, 0, 255})},
                                       {"green", solid(40, 80, {0, 255, 0, 255})},
                                       {"blue", solid(40, 80, {0, 0, 255, 255})}};
    engine::Image sheet = makeContactSheet(shots, 2, 100);
    ASSERT_FALSE(sheet.empty());
    // Two columns of 100 px wide cells with 10 px padding; two rows of 200 px thumbnails + label.
    EXPECT_EQ(sheet.width, 10 + 2 * 110);
    EXPECT_EQ(sheet.height, 10 + 2 * (200 + 26 + 10));
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &sheet.pixels[(static_cast<std::size_t>(y) * sheet.width + x) * 4];
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(60, 110), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(170, 110), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(60, 10 + 236 + 100), (engine::Color4B{0, 0, 255, 255}));
    // The fourth cell is empty, and the label strip carries dark text somewhere.
    EXPECT_NE(at(170, 10 + 236 + 100), (engine::Color4B{0, 0, 255, 255}));
    int dark = 0;
    for (int x = 10; x < 110; ++x)
        for (int y = 210; y < 236; ++y) dark += at(x, y).r < 128;
    EXPECT_GT(dark, 20);
}

TEST(ContactSheet, NothingToShowGivesNoSheet) {
    EXPECT_TRUE(makeContactSheet({}).empty());
}

}  // namespace
}  // namespace runner
