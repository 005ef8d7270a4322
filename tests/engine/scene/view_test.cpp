// The design resolution with the fixed-height policy on screens of different shapes.
#include "engine/scene/view.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

namespace {

struct ScreenCase {
    int width, height;  // pixels
    Size visible;       // design units
    float scale;
};

class FixedHeight : public ::testing::TestWithParam<ScreenCase> {
  protected:
    Runtime runtime_;  // a fresh engine for each test
};

class SceneManagerView : public enginetest::EngineTest {};

}  // namespace

TEST_P(FixedHeight, KeepsTheDesignHeightAndWidensOrNarrowsTheWidth) {
    const ScreenCase c = GetParam();
    RefPtr<View> view = View::createWithFrame("t", Size(c.width, c.height));
    view->setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view->designSize(), c.visible);
    EXPECT_FLOAT_EQ(view->scale(), c.scale);
    EXPECT_EQ(view->visibleOrigin(), (Vec2{0, 0}));
    // The top-left pixel is the design area's top-left corner, the bottom-right its far corner.
    EXPECT_EQ(view->toDesign({0, 0}), (Vec2{0, 1024}));
    const Vec2 far = view->toDesign(Vec2(c.width, c.height));
    EXPECT_NEAR(far.x, c.width / c.scale, 1e-3);
    EXPECT_NEAR(far.y, 0, 1e-3);
    AutoreleasePool::instance().drain();
}

INSTANTIATE_TEST_SUITE_P(Screens, FixedHeight,
                         ::testing::Values(ScreenCase{768, 1024, {768, 1024}, 1},
                                           ScreenCase{1080, 1920, {576, 1024}, 1.875f},
                                           ScreenCase{2048, 1536, {1366, 1024}, 1.5f}));

TEST_F(SceneManagerView, TheSceneManagerShowsTheDesignResolutionOfItsView) {
    View* phone = View::createWithFrame("phone", {1080, 1920});
    SceneManager::instance().setView(phone);
    EXPECT_EQ(SceneManager::instance().visibleSize(), (Size{576, 1024}));
}
