// The hue slider for small fingers, in both dressing scenes: a knob a finger wide on a 5.5-inch
// 1080 x 1920 phone, a touch beside the track that still moves it unless it lands on another
// control, and the make-up slider upright on a landscape screen, clear of the home button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_harness.h"

namespace {

using engine::Rect;
using engine::Vec2;
using gametest::GameHarness;

constexpr float kPixelsPerDp = 2.5f;  // about 400 dpi

struct Phone {
    int width, height;  // pixels
};
constexpr Phone kTallPhone{1080, 1920};
constexpr Phone kLandscape{2048, 1536};

// One dressing scene and the button that brings its slider in.
struct SceneCase {
    const char* name;
    SceneId id;
    const char* tintButton;
};
constexpr SceneCase kScenes[] = {
    {"make-up", SceneId::MakeUp, "eyeDesk"},
    {"dress-up", SceneId::DressUp, "hairButton"},
};

class HueSlider : public ::testing::Test {
  protected:
    // The scene running at once on that screen, its slider brought in by a tint category.
    engine::Slider* open(const SceneCase& c, Phone phone) {
        gametest::HarnessOptions options;
        options.screenWidth = phone.width;
        options.screenHeight = phone.height;
        game.reset();  // one harness at a time
        game = std::make_unique<GameHarness>(options);
        EXPECT_TRUE(game->launch());
        engine::SceneManager::instance().replaceScene(buildScene(c.id), 0);
        game->frames(1);
        tapNode(game->find(c.tintButton));
        game->frames(1);
        return game->find<engine::Slider>("hueSlider");
    }

    static Rect worldBox(const engine::Node* node) {
        return node->parent()->toWorldTransform().apply(node->boundsInParent());
    }
    void touchAt(Vec2 world) { game->tap(game->toReference(world)); }
    void tapNode(const engine::Node* node) {
        const Rect box = worldBox(node);
        touchAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    // Design units on the screen in dp, on a screen 1024 design units high.
    float dp(float designUnits, Phone phone) const {
        return designUnits * static_cast<float>(phone.height) / 1024 / kPixelsPerDp;
    }
    // A point of the slider's space `acrossDp` dp left of its centre line, `along` of its length.
    Vec2 besideTrack(const engine::Slider* slider, float along, float acrossDp, Phone phone) {
        const engine::Size size = slider->contentSize();
        const float unitsAcross = acrossDp * kPixelsPerDp * 1024 / static_cast<float>(phone.height);
        const float localAcross = unitsAcross / std::fabs(slider->scaleY());
        // Turned clockwise, the slider's own y points right on screen: left is below its middle.
        return slider->toWorldSpace({along * size.width, size.height / 2 - localAcross});
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(HueSlider, TheKnobIsAtLeastAFingerWideOnATallPhone) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        engine::Slider* slider = open(c, kTallPhone);
        ASSERT_NE(slider, nullptr);
        const Rect knob = slider->toWorldTransform().apply(slider->thumbSprite()->boundsInParent());
        EXPECT_GE(dp(knob.size.width, kTallPhone), 48.0f);
        EXPECT_GE(dp(knob.size.height, kTallPhone), 48.0f);
        // Upright, the track's length runs along the screen's height.
        const Rect track = worldBox(slider);
        EXPECT_GT(track.size.height, track.size.width);
    }
}

TEST_F(HueSlider, ATouchBesideTheTrackMovesTheKnobThere) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        engine::Slider* slider = open(c, kTallPhone);
        ASSERT_NE(slider, nullptr);
        const float before = slider->value();
        const Vec2 beside = besideTrack(slider, 0.75f, 20, kTallPhone);
        ASSERT_FALSE(worldBox(slider->thumbSprite()).containsPoint(beside))
            << "the point must lie off the knob";
        touchAt(beside);
        EXPECT_NE(slider->value(), before);
        EXPECT_NEAR(slider->thumbSprite()->position().x, 0.75f * slider->contentSize().width, 3);
        // 25 dp out is beyond a finger's reach.
        const float reached = slider->value();
        touchAt(besideTrack(slider, 0.3f, 25, kTallPhone));
        EXPECT_EQ(slider->value(), reached);
    }
}

// The dress-up slider stands beside the thumbnails: where a thumbnail lies within the finger's
// reach of the track, the thumbnail takes the touch.
TEST_F(HueSlider, ATouchBesideTheTrackOnAnotherControlGoesToThatControl) {
    engine::Slider* slider = open(kScenes[1], kTallPhone);
    ASSERT_NE(slider, nullptr);
    engine::Node* thumb = game->find("hairThumbs[2]");
    ASSERT_NE(thumb, nullptr);
    const Rect box = worldBox(thumb);
    const Vec2 point{box.origin.x + 2, box.origin.y + box.size.height / 2};
    const Vec2 local = slider->toNodeSpace(point);
    const float across =
        std::fabs(local.y - slider->contentSize().height / 2) * std::fabs(slider->scaleY());
    ASSERT_LT(dp(across, kTallPhone), 24.0f) << "the thumbnail's edge lies within reach";
    ASSERT_GT(local.y, slider->contentSize().height) << "and off the track";

    game->clearEvents();
    touchAt(point);
    EXPECT_EQ(game->find<engine::Sprite>("hairSprite")->file(), "ozi_dressup_hair_2.png");
    EXPECT_FLOAT_EQ(slider->value(), 0.2f) << "only the new item's start hue, no drag";
}

TEST_F(HueSlider, OnALandscapeScreenTheMakeUpSliderStandsClearOfTheHomeButton) {
    engine::Slider* slider = open(kScenes[0], kLandscape);
    ASSERT_NE(slider, nullptr);
    const Rect track = worldBox(slider);
    const Rect home = worldBox(game->find("homeItem"));
    EXPECT_NEAR(track.size.height, 420, 1) << "its length scaled by the height's factor";
    EXPECT_LT(track.origin.y + track.size.height, home.origin.y) << "its top end below home";

    // A touch at the value-0 end sets the slider and leaves the scene where it is.
    game->clearEvents();
    touchAt(slider->toWorldSpace({1, slider->contentSize().height / 2}));
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    game->seconds(0.6);
    EXPECT_TRUE(game->events("transition").empty());
    EXPECT_EQ(engine::SceneManager::sceneName(engine::SceneManager::instance().runningScene()),
              "Ozi_MakeUp");
}

}  // namespace
