// A resized window shows the game in its own shape, as large as fits and centred, and a point of
// the window comes back as the game pixel drawn under it.
#include "engine/platform/desktop/letterbox.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

using engine::Letterbox;
using engine::Size;
using engine::Vec2;

namespace {

struct FitCase {
    const char* name;
    Size game, drawable;  // pixels
    Letterbox expected;   // x, y (from the bottom), width, height
};

const FitCase kFits[] = {
    {"TheWindowItWasLaunchedIn", {768, 1024}, {768, 1024}, {0, 0, 768, 1024}},
    {"AWiderWindowHasBarsLeftAndRight", {768, 1024}, {1600, 1024}, {416, 0, 768, 1024}},
    {"ATallerWindowHasBarsAboveAndBelow", {768, 1024}, {768, 1400}, {0, 188, 768, 1024}},
    {"ASmallerWindowShrinksThePicture", {768, 1024}, {600, 600}, {75, 0, 450, 600}},
    {"ABiggerWindowOfTheSameShapeFillsIt", {768, 1024}, {1536, 2048}, {0, 0, 1536, 2048}},
    {"AnOddBarIsSplitWithTheSpareOnTheFarSide", {100, 100}, {201, 100}, {50, 0, 100, 100}},
};

class Fit : public ::testing::TestWithParam<FitCase> {};

}  // namespace

TEST_P(Fit, KeepsTheShapeAsLargeAsFitsAndCentred) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::fit(c.game, c.drawable);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, Fit, ::testing::ValuesIn(kFits),
                         testing_support::NamedAfterRow());

TEST(LetterboxPoints, AWindowPointLandsOnTheGamePixelDrawnUnderIt) {
    const Size game{768, 1024};
    // Wider: the picture starts 416 pixels in.
    const Size wide{1600, 1024};
    const Letterbox side = Letterbox::fit(game, wide);
    EXPECT_EQ(side.toGame({416, 0}, wide, wide, game), (Vec2{0, 0}));
    EXPECT_EQ(side.toGame({800, 512}, wide, wide, game), (Vec2{384, 512}));
    // Taller: 188 pixels of bar above the picture, y counted from the window's top.
    const Size tall{768, 1400};
    const Letterbox top = Letterbox::fit(game, tall);
    EXPECT_EQ(top.toGame({0, 188}, tall, tall, game), (Vec2{0, 0}));
    EXPECT_EQ(top.toGame({384, 188 + 1024}, tall, tall, game), (Vec2{384, 1024}));
    // Half the size: every window point is two game pixels.
    const Size half{384, 512};
    EXPECT_EQ(Letterbox::fit(game, half).toGame({100, 50}, half, half, game), (Vec2{200, 100}));
}

TEST(LetterboxPoints, AHighDensityWindowCountsPointsNotPixels) {
    // A window of 384 x 512 points drawing 768 x 1024 pixels: one point is two pixels.
    const Size game{768, 1024}, window{384, 512}, drawable{768, 1024};
    const Letterbox box = Letterbox::fit(game, drawable);
    EXPECT_EQ(box.toGame({192, 256}, window, drawable, game), (Vec2{384, 512}));
}

TEST(LetterboxPoints, APointOnABarLiesOutsideTheGame) {
    const Size game{768, 1024}, wide{1600, 1024};
    const Vec2 onTheLeftBar = Letterbox::fit(game, wide).toGame({100, 500}, wide, wide, game);
    EXPECT_LT(onTheLeftBar.x, 0);
}
