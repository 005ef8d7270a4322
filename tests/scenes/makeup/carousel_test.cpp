// The category carousel: its moves, its ends, and the second of stillness after each move.
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/scene/menu.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "sprites/sprite_with_hue.h"
#include "tests/scenes/makeup/makeup_fixture.h"

namespace {

using Effects = std::vector<std::string>;

// Reads the four category buttons in the reference frame, in carousel order: eye, eyeshadow,
// eyelash, blush, which are phases 0 to 3.
class MakeupCarousel : public MakeupPlay {
  protected:
    struct Places {
        engine::Vec2 eye, eyeshadow, eyelash, blush;
    };
    Places places() {
        return {referencePosition(scene().eyeDesk), referencePosition(scene().eyeshadowDesk),
                referencePosition(scene().eyelashDesk), referencePosition(scene().blushDesk)};
    }
    // One expectation for each button, so a failure points to the category that is out of place.
    void expectPlaces(const Places& expected) {
        Places now = places();
        EXPECT_TRUE(near(now.eye.x, expected.eye.x) && near(now.eye.y, expected.eye.y));
        EXPECT_TRUE(near(now.eyeshadow.x, expected.eyeshadow.x) &&
                    near(now.eyeshadow.y, expected.eyeshadow.y));
        EXPECT_TRUE(near(now.eyelash.x, expected.eyelash.x) &&
                    near(now.eyelash.y, expected.eyelash.y));
        EXPECT_TRUE(near(now.blush.x, expected.blush.x) && near(now.blush.y, expected.blush.y));
    }
};

TEST_F(MakeupCarousel, EachForwardStepBringsTheNextCategoryToTheMiddle) {
    struct Step {
        int phase;
        Places places;
        int prevOpacity, nextOpacity;
    };
    // The middle is x 384 and the waiting places are 768 to either side, at -384 and 1152. At
    // phase 2 eye and eyeshadow have gone left, eyelash is in the middle and blush waits right.
    // Each button keeps its own height throughout.
    const Step steps[] = {
        {1, {{-384, 70}, {384, 70}, {1152, 120}, {1152, 110}}, 255, 255},
        {2, {{-384, 70}, {-384, 70}, {384, 120}, {1152, 110}}, 255, 255},
        {3, {{-384, 70}, {-384, 70}, {-384, 120}, {384, 110}}, 255, 100},
    };
    // The steps share one running scene, so each row starts from where the row before it ended.
    for (const Step& step : steps) {
        SCOPED_TRACE("phase " + std::to_string(step.phase));
        stepCarousel(scene().phaseNextButton);
        EXPECT_EQ(scene().phase, step.phase);
        expectPlaces(step.places);
        EXPECT_EQ(scene().phasePrevButton->opacity(), step.prevOpacity);
        EXPECT_EQ(scene().phaseNextButton->opacity(), step.nextOpacity);
    }
}

TEST_F(MakeupCarousel, FiveForwardTapsEndOnBlushAndTheLastTwoMoveNothing) {
    for (int i = 0; i < 3; ++i) stepCarousel(scene().phaseNextButton);
    Places atBlush = places();
    for (int i = 0; i < 2; ++i) {
        clearEvents();
        // A bare tap, so that the next line can look for a started move at once, before it could
        // have finished.
        tapNode(scene().phaseNextButton);
        EXPECT_EQ(scene().blushDesk->runningActionCount(), 0u);
        EXPECT_EQ(effects(), Effects{"Tap_Sound.mp3"});
        // Waits out the second of stillness; otherwise the next tap would be ignored for the pause
        // and prove nothing about the end.
        advance(1.05f);
    }
    EXPECT_EQ(scene().phase, 3);
    expectPlaces(atBlush);
    // The check above only says that nothing moved since the third step; this one fixes where
    // blush stands.
    EXPECT_EQ(referencePosition(scene().blushDesk), (engine::Vec2{384, 110}));
    EXPECT_EQ(scene().phaseNextButton->opacity(), 100);
}

TEST_F(MakeupCarousel, StepsBackReturnTheButtonsAndBrightenAgain) {
    for (int i = 0; i < 3; ++i) stepCarousel(scene().phaseNextButton);
    stepCarousel(scene().phasePrevButton);
    EXPECT_EQ(scene().phase, 2);
    EXPECT_EQ(scene().phaseNextButton->opacity(), 255);
    // The same places as at phase 2 on the way forward, so a step back undoes a step exactly.
    expectPlaces({{-384, 70}, {-384, 70}, {384, 120}, {1152, 110}});
    stepCarousel(scene().phasePrevButton);
    stepCarousel(scene().phasePrevButton);
    EXPECT_EQ(scene().phase, 0);
    // Back at the start the back button is dimmed to 100, not its first 50.
    EXPECT_EQ(scene().phasePrevButton->opacity(), 100);
    expectPlaces({{384, 70}, {1152, 70}, {1152, 120}, {1152, 110}});

    clearEvents();
    // One step too many at the start: the click sounds, but the phase stays 0 and the buttons stay
    // put.
    stepCarousel(scene().phasePrevButton);
    EXPECT_EQ(scene().phase, 0);
    expectPlaces({{384, 70}, {1152, 70}, {1152, 120}, {1152, 110}});
    EXPECT_EQ(effects(), Effects{"Tap_Sound.mp3"});
}

TEST_F(MakeupCarousel, EveryStepTakesTheSliderAway) {
    openCategory(scene().eyeDesk);
    // Makes sure the slider was out first, or the 0 below would hold without anything being taken
    // away.
    ASSERT_EQ(scene().sliderPart, 1);
    stepCarousel(scene().phaseNextButton);
    EXPECT_EQ(scene().sliderPart, 0);
    EXPECT_EQ(referencePosition(scene().hueSlider), (engine::Vec2{5000, 5000}));
}

// During the second after a carousel tap the scene's own listener and key listener rest.
TEST_F(MakeupCarousel, ForOneSecondAfterATapTheSceneIgnoresItsButtonsAndTheBackKey) {
    tapNode(scene().phaseNextButton);
    // Still inside the pause that the tap began; the 0.2 seconds further down complete it.
    advance(0.8f);  // the eyeshadow button is all but in the middle
    clearEvents();
    tapNode(scene().phaseNextButton);
    tapNode(scene().phasePrevButton);
    tapNode(scene().eyeshadowDesk);
    pressBack();
    EXPECT_EQ(scene().phase, 1);
    EXPECT_EQ(scene().openCategory, 0);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(runningLayerName(), "Ozi_MakeUp");

    advance(0.2f);
    tapNode(scene().eyeshadowDesk);
    // The category's own number, not its place in the carousel: eyeshadow is 3 here while the
    // phase is 1.
    EXPECT_EQ(scene().openCategory, 3);
    pressBack();
    advance(0.6f);
    EXPECT_EQ(runningLayerName(), "HelloWorld");
}

TEST_F(MakeupCarousel, ThePauseLeavesTheSliderTinting) {
    openCategory(scene().eyeDesk);
    advance(0.6f);
    // Called directly because a real carousel tap would also take the slider away, leaving nothing
    // to drag.
    scene().touch_pause();
    engine::Rect box = scene().hueSlider->boundsInParent();
    // Turned clockwise, the slider's values grow downwards, so a drag from the middle to 50 past
    // the lower end raises the hue above the starting 0.2.
    drag({box.midX(), box.midY()}, {box.midX(), box.minY() - 50}, 0.3f);
    EXPECT_GT(scene().eyeSprite->getHue(), 0.2f);
    EXPECT_EQ(Ozi_Eye_Color, scene().eyeSprite->getHue());

    // The thumbnails, on the other hand, wait.
    tapNode(scene().eyeThumbs[2]);
    // Still 0 after a tap on thumbnail 2, so the choice was not taken.
    EXPECT_EQ(OZI_BRIDGE_EYES, 0);
}

TEST_F(MakeupCarousel, ThePauseLeavesTheHomeButtonLeadingHome) {
    tapNode(scene().phaseNextButton);
    // Well within the pause, in which the back key would do nothing; the home button must work all
    // the same.
    advance(0.1f);
    clearEvents();
    tapNode(scene().homeItem);
    EXPECT_EQ(effects(), Effects{"Tap_Sound.mp3"});
    advance(0.6f);
    EXPECT_EQ(runningLayerName(), "HelloWorld");
}

}  // namespace
