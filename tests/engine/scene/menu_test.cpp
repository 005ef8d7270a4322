// The image menu item inside its menu: press, release inside or outside, and keeping touches to
// itself.
#include "engine/scene/menu.h"

#include <gtest/gtest.h>

#include "engine/input/listener.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene/controls_fixture.h"

namespace engine::testing {
namespace {

// Puts a one-button menu over a layer that listens for touches itself. A touch shows up either in
// activations or in lowerBegins, which tells the tests who received it.
class MenuTest : public ControlsTest {
  protected:
    void SetUp() override {
        // Must come first: it makes the asset folder the pictures are written to and the layer the
        // menu is added to.
        ControlsTest::SetUp();
        writePicture("button.png", 80, 60);
        writePicture("button_down.png", 80, 60);
        // Set before the menu is made, as the menu stands at the visible centre, which is now 384,
        // 512.
        SceneManager::instance().setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);

        // The scene's own listener lies under the menu, as the game's layers do.
        TouchListener* below = TouchListener::create();
        below->onBegan = [this](Touch&) {
            ++lowerBegins;
            return true;
        };
        EventDispatcher::instance().addListener(below, layer);

        item = ImageMenuItem::create("button.png", "button_down.png", [this](Ref* sender) {
            ++activations;
            lastSender = sender;
        });
        // A fatal failure in SetUp keeps the test body from running, so the tests can use item
        // without checking it.
        ASSERT_NE(item, nullptr);
        // Relative to the menu, so the centre on the screen is 384 - 320 = 64 and 512 + 350 = 862.
        item->setPosition(-320, 350);
        item->setTag(1002);
        menu = Menu::create({item});
        layer->addChild(menu, 1000);
        // The item's centre on the screen: the menu stands at the visible centre.
        centre = menu->position() + item->position();
    }

    // Plain pointers that keep nothing alive: the scene graph owns the menu and its item, so
    // neither may be used once the scene is torn down.
    ImageMenuItem* item = nullptr;
    Menu* menu = nullptr;
    Vec2 centre;
    int activations = 0;
    int lowerBegins = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTest, StandsAtTheVisibleCentreAndFindsItsItemsByTag) {
    EXPECT_EQ(menu->position(), (Vec2{384, 512}));
    EXPECT_EQ(menu->itemTagged(1002), item);
    EXPECT_EQ(menu->itemTagged(5), nullptr);
    EXPECT_EQ(item->contentSize(), (Size{80, 60}));
}

TEST_F(MenuTest, ATouchThatBeginsAndEndsInsideActivatesTheItemOnce) {
    touch(TouchPhase::Began, centre);
    EXPECT_EQ(activations, 0) << "activation waits for the release";
    // The item reaches 40 sideways and 30 up and down from its centre, so a move of 10, 5 stays
    // inside.
    touch(TouchPhase::Moved, centre + Vec2{10, 5});
    touch(TouchPhase::Ended, centre + Vec2{10, 5});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item);
    // A stray end without a new touch changes nothing.
    touch(TouchPhase::Ended, centre);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, ATouchThatEndsOutsideDoesNotActivate) {
    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Moved, centre + Vec2{200, 0});
    touch(TouchPhase::Ended, centre + Vec2{200, 0});
    EXPECT_EQ(activations, 0);

    // Nor does one that begins outside and slides onto the item.
    touch(TouchPhase::Began, centre + Vec2{200, 0});
    // Reaching the item later is not enough, because only the touch's beginning can press it.
    touch(TouchPhase::Moved, centre);
    touch(TouchPhase::Ended, centre);
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, ThePressedPictureShowsWhileTheFingerIsOnTheItem) {
    Sprite* normal = item->normalImage();
    Sprite* pressed = item->pressedImage();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());

    touch(TouchPhase::Began, centre);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touch(TouchPhase::Moved, centre + Vec2{200, 0});
    EXPECT_FALSE(pressed->isVisible()) << "sliding off lets the button up";
    EXPECT_TRUE(normal->isVisible());
    touch(TouchPhase::Moved, centre);
    EXPECT_TRUE(pressed->isVisible()) << "sliding back presses it again";
    // Having slid off and back does not spoil the press: the release still activates the item.
    touch(TouchPhase::Ended, centre);
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, TheMenuKeepsItsTouchesFromTheListenersBelow) {
    struct Case {
        const char* what;
        Vec2 offset;  // from the item's centre
        bool claimedByMenu;
    };
    // The area is 80 × 60 and includes its edges, so an offset of exactly 40, 30 still hits while
    // half a unit more misses.
    const Case cases[] = {
        {"the centre", {0, 0}, true},
        {"the lower-left corner", {-40, -30}, true},
        {"the upper-right corner", {40, 30}, true},
        {"just right of the edge", {40.5f, 0}, false},
        {"just below the edge", {0, -30.5f}, false},
    };
    for (const Case& c : cases) {
        // lowerBegins keeps growing through the loop, so each case compares it with its value just
        // before the touch.
        const int before = lowerBegins;
        touch(TouchPhase::Began, centre + c.offset);
        touch(TouchPhase::Ended, centre + c.offset);
        EXPECT_EQ(lowerBegins - before, c.claimedByMenu ? 0 : 1) << c.what;
    }
    // Each of the three claimed touches was also released on the item, so each activated it once.
    EXPECT_EQ(activations, 3);
}

TEST_F(MenuTest, AHiddenMenuOrADisabledItemTakesNoTouch) {
    menu->setVisible(false);
    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Ended, centre);
    // Shown again before the item is disabled, so the second touch tests the disabling alone.
    menu->setVisible(true);
    item->setEnabled(false);
    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Ended, centre);
    EXPECT_EQ(activations, 0);
    // Both touches went through to the layer's listener, so the menu did not swallow what it
    // refused.
    EXPECT_EQ(lowerBegins, 2);
}

TEST_F(MenuTest, AnItemWhoseCallbackTearsDownTheSceneSurvivesTheCall) {
    int tagSeenAfterRemoval = 0;
    // Replaces the fixture's callback. Since it writes through a captured reference after the
    // teardown, the callback itself has to outlive the scene as well as the item.
    item->setCallback([&](Ref* sender) {
        // What a home button does: the scene it stands in goes away mid-call.
        layer->removeFromParent(true);
        SceneManager::instance().reset();
        // The scene no longer keeps the item, so this read is only valid if the item is kept alive
        // until the call returns. The variable started at 0, so 1002 can only have come from here.
        tagSeenAfterRemoval = static_cast<MenuItem*>(sender)->tag();
    });
    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Ended, centre);
    EXPECT_EQ(tagSeenAfterRemoval, 1002);
}

TEST_F(MenuTest, AnItemWithAMissingPictureIsStillAButton) {
    int pressedBroken = 0;
    ImageMenuItem* broken =
        ImageMenuItem::create("nothing.png", "nothing.png", [&](Ref*) { ++pressedBroken; });
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->normalImage(), nullptr);
    // Both pictures have the same missing name, so the check asks for at least one line and leaves
    // open whether the second failure is logged too.
    EXPECT_GE(linesMentioning("nothing.png"), 1u);
    broken->setPosition(100, -200);
    // The null entry checks that a list with a gap still makes a working menu.
    Menu* other = Menu::create({broken, nullptr});
    layer->addChild(other);
    // No picture, no area: only its very point answers.
    const Vec2 at = other->position() + broken->position();
    // The point is 384 + 100 = 484 and 512 - 200 = 312, far from the fixture's button. An area of
    // zero size still contains its own corner, because edges count as inside.
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    EXPECT_EQ(pressedBroken, 1);
}

}  // namespace
}  // namespace engine::testing
