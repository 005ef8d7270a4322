// Opening categories, applying items, tinting with the slider, and finishing the make-up.
#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "sprites/sprite_with_hue.h"
#include "tests/scenes/makeup/makeup_fixture.h"

namespace {

using Effects = std::vector<std::string>;

// The layer of the scene the next button leads to.
const char* const kDressUpLayer = "Ozi_DressUp";

// Adds the steps for applying an item by touch and for lining a test up with the blink, which
// keeps running on the virtual clock while tests tap.
class MakeupItems : public MakeupPlay {
  protected:
    // The hue values the slider reported, read from the scene's own log lines.
    std::vector<float> reportedHues() const {
        std::vector<float> values;
        // Must match the scene's log text exactly, including the two trailing spaces; otherwise
        // the list comes back empty, which the drag test guards against.
        const std::string prefix = "Slide Method Value St =====  ";
        for (const std::string& line : logLines()) {
            // Searching backwards from position 0 is a starts-with test. The rest of the line has
            // to begin with a number, or std::stof throws.
            if (line.rfind(prefix, 0) == 0) values.push_back(std::stof(line.substr(prefix.size())));
        }
        return values;
    }
    // Opens the category at that carousel phase (from the start) and applies one of its items.
    // The categories stand in the carousel's order: the one at `phase` is categories[phase].
    void applyAt(int phase, int item) {
        while (scene().phase < phase) stepCarousel(scene().phaseNextButton);
        while (scene().phase > phase) stepCarousel(scene().phasePrevButton);
        engine::Sprite* desks[] = {scene().eyeDesk, scene().eyeshadowDesk, scene().eyelashDesk,
                                   scene().blushDesk};
        openCategory(desks[phase]);
        // Thumbnails come three to a page, so item 3 needs no arrow tap, item 7 needs two and item
        // 14 needs four. The count assumes that the category has just opened on its first page.
        for (int page = 0; page < (item - 1) / 3; ++page) tapNode(scene().thumbDownArrow);
        // Waits after the paging, right before the tap, because eyelash thumbnails ignore touches
        // while the eyes are shut and the paging itself takes time.
        waitForOpenEyes();
        tapNode(scene().categories[phase].thumbs[item]);
    }
    // Returns at once if the eyes are already open, which may be shortly before the next blink.
    void waitForOpenEyes() {
        while (scene().eyesClosed) frame();
    }
    // Stops on the first shut frame when called with open eyes, leaving about 0.3 s of blink for
    // the test to act in.
    void waitForShutEyes() {
        while (!scene().eyesClosed) frame();
    }
};

TEST_F(MakeupItems, OpeningACategoryResetsItsTintAndApplyingAnItemSetsTheFirstTint) {
    struct Case {
        int phase;
        float* colour;
        std::int32_t* item;
        const char* picture;
    };
    // Phase 2, the eyelashes, has no row because that category has no tint.
    const Case cases[] = {
        {0, &Ozi_Eye_Color, &OZI_BRIDGE_EYES, "ozi_makeup_eye_5.png"},
        {1, &Ozi_Eyeshadow_Color, &OZI_BRIDGE_EYESHADOW, "ozi_makeup_shadow_5.png"},
        {3, &Ozi_Blush_Color, &OZI_BRIDGE_BLUZER, "ozi_makeup_blush_5.png"},
    };
    for (const Case& c : cases) {
        makeup::CategoryNodes& category = scene().categories[c.phase];
        SCOPED_TRACE("phase " + std::to_string(c.phase));
        *c.colour = 3.0f;
        // Both the global and the sprite start from a non-zero hue, so the zeros read after
        // opening prove a reset and not merely an untouched start value.
        category.hue->setHue(3.0f);
        while (scene().phase < c.phase) stepCarousel(scene().phaseNextButton);
        engine::Sprite* desks[] = {scene().eyeDesk, scene().eyeshadowDesk, scene().eyelashDesk,
                                   scene().blushDesk};
        openCategory(desks[c.phase]);
        EXPECT_EQ(category.hue->getHue(), 0.0f);
        EXPECT_EQ(*c.colour, 0.0f);
        EXPECT_EQ(referencePosition(scene().hueSlider), (engine::Vec2{100, 512}));

        // Item 5 is on the second page: (5 - 1) / 3 = 1 arrow tap.
        tapNode(scene().thumbDownArrow);
        waitForOpenEyes();
        tapNode(category.thumbs[5]);
        EXPECT_EQ(*c.item, 5);
        EXPECT_FLOAT_EQ(category.hue->getHue(), 0.2f);
        EXPECT_FLOAT_EQ(*c.colour, 0.2f);
        // The eye sprite is exempt because the blink controls its visibility; eyeshadow and blush
        // must be showing once an item is applied.
        EXPECT_TRUE(category.hue->isVisible() || c.phase == 0);
        EXPECT_EQ(category.hue->file(), c.picture);
    }
}

TEST_F(MakeupItems, HiddenPartsAppearWithTheirFirstItemAndTheDeskWiggles) {
    ASSERT_FALSE(scene().eyeshadowSprite->isVisible());
    applyAt(1, 2);
    EXPECT_TRUE(scene().eyeshadowSprite->isVisible());
    EXPECT_EQ(scene().eyeshadowDone, 1);
    EXPECT_EQ(scene().sliderPart, 2);
    // Gives the wiggle time to end, after which the desk must stand straight again.
    advance(0.5f);
    EXPECT_NEAR(scene().eyeshadowDesk->rotation(), 0, 0.01);
}

TEST_F(MakeupItems, ADragWritesOnlyValuesInsideTheAllowedRange) {
    openCategory(scene().eyeDesk);
    clearEvents();
    engine::Rect box = scene().hueSlider->boundsInParent();
    engine::Vec2 centre{box.midX(), box.midY()};
    // Each drag starts at the centre and ends 200 units beyond the slider's box, one upwards and
    // one downwards, so the values have to be clamped at both ends.
    drag(centre, {centre.x, box.maxY() + 200}, 0.4f);
    drag(centre, {centre.x, box.minY() - 200}, 0.4f);

    std::vector<float> hues = reportedHues();
    ASSERT_FALSE(hues.empty());
    for (float hue : hues) {
        // The small margin allows for rounding when the value is written to the log as text and
        // read back.
        EXPECT_GE(hue, 0.2f - 1e-4f);
        EXPECT_LE(hue, 6.5f + 1e-4f);
    }
    // Staying in range is not enough: the two drags together must also reach both limits, 0.2 and
    // 6.5.
    EXPECT_NEAR(*std::min_element(hues.begin(), hues.end()), 0.2f, 1e-3f);
    EXPECT_NEAR(*std::max_element(hues.begin(), hues.end()), 6.5f, 1e-3f);
    // The global, the sprite and the last logged value must agree once the dragging ends.
    EXPECT_EQ(Ozi_Eye_Color, scene().eyeSprite->getHue());
    EXPECT_EQ(Ozi_Eye_Color, hues.back());
}

TEST_F(MakeupItems, TheSliderTintsNothingAfterTheEyelashButton) {
    for (int i = 0; i < 2; ++i) stepCarousel(scene().phaseNextButton);
    openCategory(scene().eyelashDesk);
    EXPECT_EQ(scene().sliderPart, 0);
    EXPECT_EQ(referencePosition(scene().hueSlider), (engine::Vec2{5000, 5000}));
    // A value that differs from both the start hue and the 3.0 set next, so any write by the
    // slider would show.
    Ozi_Eye_Color = 1.5f;
    // Sets the value directly because the parked slider is out of reach of a touch.
    scene().hueSlider->setValue(3.0f);
    EXPECT_EQ(Ozi_Eye_Color, 1.5f);
    EXPECT_EQ(scene().eyeSprite->getHue(), 0.0f);
}

TEST_F(MakeupItems, AnEyelashItemLeavesTheSliderAlone) {
    openCategory(scene().eyeDesk);
    waitForOpenEyes();
    tapNode(scene().eyeThumbs[1]);
    // The eyes are still the slider's part here, so this also tints them to 4.0; the eyelash item
    // that follows must change neither value, unlike a tinted item, which goes back to 0.2.
    scene().hueSlider->setValue(4.0f);
    applyAt(2, 3);
    EXPECT_EQ(OZI_BRIDGE_EYELASH, 3);
    EXPECT_EQ(scene().eyelashSprite->file(), "ozi_makeup_eyelash_3.png");
    EXPECT_FLOAT_EQ(scene().hueSlider->value(), 4.0f);
    EXPECT_FLOAT_EQ(Ozi_Eye_Color, 4.0f);
}

TEST_F(MakeupItems, EyelashThumbnailsWaitWhileTheEyesAreShut) {
    for (int i = 0; i < 2; ++i) stepCarousel(scene().phaseNextButton);
    openCategory(scene().eyelashDesk);
    advance(0.5f);
    waitForShutEyes();
    // Drops the sounds of the carousel and the category button, so the empty list below speaks for
    // the refused tap alone.
    clearEvents();
    tapNode(scene().eyelashThumbs[2]);
    EXPECT_EQ(OZI_BRIDGE_EYELASH, 0);
    EXPECT_EQ(scene().eyelashDone, 0);
    // A refused tap doesn't even start the thumbnail's animation, whereas the accepted one below
    // leaves one action running.
    EXPECT_EQ(scene().eyelashThumbs[2]->runningActionCount(), 0u);
    EXPECT_EQ(scene().eyelashSprite->file(), "ozi_Makeup_eyelash.png");
    EXPECT_TRUE(effects().empty());

    waitForOpenEyes();
    // The same tap repeated with open eyes shows that the blink was the reason for the refusal.
    tapNode(scene().eyelashThumbs[2]);
    EXPECT_EQ(OZI_BRIDGE_EYELASH, 2);
    EXPECT_EQ(scene().eyelashSprite->file(), "ozi_makeup_eyelash_2.png");
    EXPECT_EQ(scene().eyelashThumbs[2]->runningActionCount(), 1u);
}

TEST_F(MakeupItems, EyeItemsChangeTheHiddenEyesDuringABlink) {
    openCategory(scene().eyeDesk);
    waitForShutEyes();
    tapNode(scene().eyeThumbs[3]);
    EXPECT_EQ(OZI_BRIDGE_EYES, 3);
    EXPECT_EQ(scene().eyeSprite->file(), "ozi_makeup_eye_3.png");
    // Unlike eyelashes, eye items are accepted during a blink: the picture changes at once but
    // stays hidden until the lids open.
    EXPECT_FALSE(scene().eyeSprite->isVisible());
    waitForOpenEyes();
    EXPECT_TRUE(scene().eyeSprite->isVisible());
}

TEST_F(MakeupItems, TheNextButtonAppearsExactlyWithTheFourthCategory) {
    const engine::Vec2 parked{5000000, 5000000};
    // The categories are finished out of carousel order, so the button must depend on all four
    // being done and not on reaching the last phase.
    applyAt(3, 14);
    applyAt(0, 1);
    applyAt(2, 8);
    EXPECT_EQ(referencePosition(scene().nextSceneButton), parked);
    applyAt(1, 6);
    EXPECT_EQ(referencePosition(scene().nextSceneButton), (engine::Vec2{600, 850}));
    // A second item in a finished category leaves the button in place and replaces the earlier
    // choice, so eyeshadow ends at 7 and not 6.
    applyAt(1, 7);
    EXPECT_EQ(referencePosition(scene().nextSceneButton), (engine::Vec2{600, 850}));
    EXPECT_EQ(OZI_BRIDGE_BLUZER, 14);
    EXPECT_EQ(OZI_BRIDGE_EYES, 1);
    EXPECT_EQ(OZI_BRIDGE_EYELASH, 8);
    EXPECT_EQ(OZI_BRIDGE_EYESHADOW, 7);
}

TEST_F(MakeupItems, TheNextButtonCheersAsksForTheAdvertThenFadesToTheDressUpScene) {
    applyAt(0, 2);
    applyAt(1, 2);
    applyAt(2, 2);
    applyAt(3, 2);
    // Outlasts the one-second stars of the last item before the events are cleared.
    advance(1.1f);
    clearEvents();
    tapNode(scene().nextSceneButton);

    std::vector<std::string> order;
    // Sounds, host calls and transitions go into one list, because checking each type separately
    // would not reveal their order relative to each other.
    for (const gametest::Event& event : events()) {
        if (event.type == "effect") order.push_back(event.text("file"));
        if (event.type == "host") order.push_back(event.text("method"));
        if (event.type == "transition") {
            order.push_back("fade to " + event.text("to"));
            EXPECT_DOUBLE_EQ(event.number("duration"), 0.5);
        }
    }
    // Stops the test before the indexing below if an event is absent, and also catches an extra
    // one.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "Tap_Sound.mp3");
    EXPECT_EQ(order[1], "Well_Done.mp3");
    EXPECT_EQ(order[2], "showInterstitial");
    EXPECT_EQ(order[3], std::string("fade to ") + kDressUpLayer);
    EXPECT_EQ(hostCalls("showInterstitial"), 1);
    // Just past the 0.5 s fade, when the new scene has taken over.
    advance(0.55f);
    EXPECT_EQ(runningLayerName(), kDressUpLayer);
}

}  // namespace
