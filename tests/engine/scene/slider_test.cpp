// The slider: clamping and reporting of set values, and a drag on a turned, scaled slider.
#include "engine/scene/slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/listener.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene/controls_fixture.h"

namespace engine::testing {
namespace {

class SliderTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        writePicture("track.png", 200, 20);
        writePicture("thumb.png", 30, 30);
        slider = Slider::create("track.png", "track.png", "thumb.png");
        ASSERT_NE(slider, nullptr);
        // The make-up scene's settings, in its order.
        slider->setAnchor({0.5f, 1});
        slider->setMinimumValue(0);
        slider->setMaximumValue(6.8f);
        slider->setValue(0.2f);
        slider->setMaximumAllowedValue(6.5f);
        slider->setMinimumAllowedValue(0.2f);
        layer->addChild(slider, 40);
    }

    void listen() {
        slider->setValueChanged([this](Slider* sender) {
            reports.push_back(sender->value());
            EXPECT_EQ(sender, slider);
        });
    }

    Slider* slider = nullptr;
    std::vector<float> reports;  // the value the target saw, at each report
};

TEST_F(SliderTest, EverySetValueIsClampedAndReportedAtOnce) {
    EXPECT_EQ(slider->value(), 0.2f);
    listen();
    EXPECT_TRUE(reports.empty()) << "values set before the target was registered report nothing";

    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {
        {-3, 0},       // below the minimum
        {3.3f, 3.3f},  // inside
        {0.1f, 0.1f},  // below the allowed minimum: code may go there
        {10, 6.8f},    // above the maximum
        {6.8f, 6.8f},  // the value it already has: reported all the same
        {NAN, 0},      // nonsense reads as the start of the range
    };
    for (const Case& c : cases) {
        const std::size_t before = reports.size();
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << "set " << c.set;
        ASSERT_EQ(reports.size(), before + 1) << "set " << c.set;
        EXPECT_FLOAT_EQ(reports.back(), c.expected) << "the target sees the new value";
    }
}

TEST_F(SliderTest, ARaisedMinimumLiftsTheValueAsTheDressUpSceneNeeds) {
    Slider* s = Slider::create("track.png", "track.png", "thumb.png");
    s->setMinimumValue(0.2f);
    s->setMaximumValue(6.5f);
    s->setValue(0.2f);
    int reported = 0;
    s->setValueChanged([&](Slider*) { ++reported; });
    s->setValue(0);
    EXPECT_FLOAT_EQ(s->value(), 0.2f);
    EXPECT_EQ(reported, 1);
}

TEST_F(SliderTest, TheThumbAndTheFilledPartFollowTheValueOverTheWholeTrack) {
    EXPECT_EQ(slider->contentSize(), (Size{200, 20}));
    struct Case {
        float value;
        float fraction;  // of the track
    };
    for (const Case& c : {Case{0, 0}, Case{3.4f, 0.5f}, Case{6.8f, 1}}) {
        slider->setValue(c.value);
        EXPECT_NEAR(slider->thumbSprite()->position().x, 200 * c.fraction, 1e-3) << c.value;
        EXPECT_NEAR(slider->progressSprite()->textureRect().size.width, 200 * c.fraction, 1e-3);
        EXPECT_EQ(slider->progressSprite()->textureRect().size.height, 20);
    }
}

TEST_F(SliderTest, ADragOnATurnedAndScaledSliderStaysInTheAllowedRange) {
    // Upright and stretched as both scenes place it, with crossed scales.
    slider->setPosition(640, 512);
    slider->setRotation(90);
    slider->setScale(1.25f, 0.8f);
    listen();

    // Along the track from before its start to past its end, in its own middle line.
    auto onTrack = [&](float x) { return slider->toWorldSpace({x, 10}); };
    touch(TouchPhase::Began, onTrack(100));
    EXPECT_TRUE(slider->isTracking());
    EXPECT_NEAR(slider->value(), 3.4f, 0.05f);
    std::vector<float> thumbX;
    for (float x = 100; x >= -60; x -= 10) {
        touch(TouchPhase::Moved, onTrack(x));
        thumbX.push_back(slider->thumbSprite()->position().x);
    }
    EXPECT_FLOAT_EQ(slider->value(), 0.2f) << "a drag stops at the allowed minimum";
    for (float x = -60; x <= 260; x += 10) {
        touch(TouchPhase::Moved, onTrack(x));
        thumbX.push_back(slider->thumbSprite()->position().x);
    }
    EXPECT_FLOAT_EQ(slider->value(), 6.5f) << "and at the allowed maximum";
    touch(TouchPhase::Ended, onTrack(260));
    EXPECT_FALSE(slider->isTracking());

    ASSERT_GT(reports.size(), 30u);
    for (float v : reports) {
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 6.5f);
    }
    // The thumb went with the finger, and only as far as the allowed values reach.
    EXPECT_NEAR(thumbX.front(), 100, 1e-3);
    EXPECT_NEAR(*std::min_element(thumbX.begin(), thumbX.end()), 0.2f / 6.8f * 200, 1e-3);
    EXPECT_NEAR(*std::max_element(thumbX.begin(), thumbX.end()), 6.5f / 6.8f * 200, 1e-3);
}

TEST_F(SliderTest, OnlyATouchThatBeginsOnTheSliderMovesIt) {
    int below = 0;
    TouchListener* lower = TouchListener::create();
    lower->onBegan = [&](Touch&) {
        ++below;
        return true;
    };
    EventDispatcher::instance().addListener(lower, layer);
    slider->setPosition(300, 300);  // anchor (0.5, 1): the track spans x 200..400, y 280..300
    listen();

    touch(TouchPhase::Began, {300, 250});
    touch(TouchPhase::Moved, {350, 290});
    touch(TouchPhase::Ended, {350, 290});
    EXPECT_TRUE(reports.empty()) << "a touch beside the track is not the slider's";
    EXPECT_EQ(below, 1);

    touch(TouchPhase::Began, {400, 280});  // the track's corner counts
    touch(TouchPhase::Ended, {400, 280});
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(below, 1) << "the slider keeps its touches to itself";
}

// Upright with crossed scales as the scenes stand it: one unit across the track is 0.8 world units,
// so a reach of 12 world units is 15 slider units from the centre line.
TEST_F(SliderTest, ATouchWithinReachOfTheCentreLineTakesItUnlessAnotherControlIsThere) {
    slider->setPosition(640, 512);
    slider->setRotation(90);
    slider->setScale(1.25f, 0.8f);
    bool controlThere = false;
    slider->setTouchReach(12, [&](Vec2) { return controlThere; });
    auto at = [&](float along, float across) { return slider->toWorldSpace({along, across}); };

    struct Case {
        const char* where;
        Vec2 local;  // slider space: the track is 0..200 along, 0..20 across, centre line 10
        bool other;  // a control under the point
        bool takes;
    };
    const Case cases[] = {
        {"on the track", {150, 15}, false, true},
        {"on the track over a control", {150, 15}, true, true},
        {"beside it, within reach", {150, 10 + 14}, false, true},
        {"beside it, within reach over a control", {150, 10 + 14}, true, false},
        {"on the other side, within reach", {150, 10 - 14}, false, true},
        {"just beyond the reach", {150, 10 + 16}, false, false},
        {"within reach past the track's end", {205, 10 + 14}, false, false},
    };
    for (const Case& c : cases) {
        controlThere = c.other;
        EXPECT_EQ(slider->takesTouchAt(at(c.local.x, c.local.y)), c.takes) << c.where;
    }

    controlThere = false;
    listen();
    touch(TouchPhase::Began, at(150, 10 + 14));
    touch(TouchPhase::Ended, at(150, 10 + 14));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(slider->value(), 150.0f / 200 * 6.8f, 0.01f) << "the value of the point beside it";
    EXPECT_NEAR(slider->thumbSprite()->position().x, 150, 0.01f);

    slider->setTouchReach(0);
    EXPECT_FALSE(slider->takesTouchAt(at(50, 10 + 14))) << "no reach: the track and thumb alone";
}

}  // namespace
}  // namespace engine::testing
