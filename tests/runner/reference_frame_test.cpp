// Script points and view pixels: the conversion the scenes use, and a way back that replays
// exactly.
#include "runner/reference_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ref.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/view.h"

namespace runner {
namespace {

class ReferenceFrame : public testing::TestWithParam<engine::Size> {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        view_ = engine::View::createWithFrame("test", GetParam());
        view_->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
        engine::SceneManager::instance().setView(view_.get());
    }
    engine::RefPtr<engine::View> view_;
};

TEST_P(ReferenceFrame, PlacesPointsAsTheScenesDo) {
    engine::Size frame = GetParam();
    engine::Size visible = engine::SceneManager::instance().visibleSize();
    // The title's sound button: design (384 * visible width / 768, 70), then pixels, y down.
    engine::Vec2 pixels = referenceToPixels(384, 70);
    float scale = frame.height / 1024;
    EXPECT_FLOAT_EQ(pixels.x, 384 * visible.width / 768 * scale);
    EXPECT_FLOAT_EQ(pixels.y, frame.height - 70 * scale);
    EXPECT_EQ(referenceToPixels(0, 1024).y, 0);
}

TEST_P(ReferenceFrame, PixelsComeBackAsPointsThatReplayToTheSamePixels) {
    engine::Size frame = GetParam();
    // Whole pixels, as a mouse gives them, and the odd fraction.
    for (float x = 0; x <= frame.width; x += frame.width / 37)
        for (float y = 0; y <= frame.height; y += frame.height / 41) {
            for (engine::Vec2 pixel : {engine::Vec2{std::floor(x), std::floor(y)},
                                       engine::Vec2{std::floor(x) + 0.5f, std::floor(y) + 0.25f}}) {
                ReferencePoint point = pixelsToReference(pixel);
                engine::Vec2 back = referenceToPixels(point.x, point.y);
                ASSERT_EQ(back.x, pixel.x) << pixel.x << "," << pixel.y;
                ASSERT_EQ(back.y, pixel.y) << pixel.x << "," << pixel.y;
            }
        }
    // A point a script named comes back as the same plain numbers.
    ReferencePoint point = pixelsToReference(referenceToPixels(384, 70));
    EXPECT_EQ(point.x, 384);
    EXPECT_EQ(point.y, 70);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceFrame,
                         testing::Values(engine::Size(768, 1024), engine::Size(1080, 1920),
                                         engine::Size(2048, 1536), engine::Size(333, 517)));

}  // namespace
}  // namespace runner
