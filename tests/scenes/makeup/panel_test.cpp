// The thumbnail panel: opening on page 0, paging with the arrows, and its ends.
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "tests/scenes/makeup/makeup_fixture.h"

namespace {

// Top, middle and bottom, 180 units apart; the index is the slot number.
const engine::Vec2 kSlots[3] = {{710, 700}, {710, 520}, {710, 340}};
// Thumbnails that are not on the page are moved far off the screen, so their position tells
// whether they are out.
const engine::Vec2 kParked{500000, 500000};

using Effects = std::vector<std::string>;

class MakeupPanel : public MakeupPlay {
  protected:
    // Items shown in the top, middle and bottom slots, and that no other thumbnail is out.
    void expectPage(engine::Sprite* const (&thumbs)[16], int firstItem) {
        // Items count from 1, so index 0 of the 16 entries is left alone.
        for (int n = 1; n <= 15; ++n) {
            SCOPED_TRACE("item " + std::to_string(n));
            // With first item 4, item 5 gets slot 1, while item 3 gets -1 and item 7 gets 3, so
            // both must be parked. A first item of 100 makes each slot negative, which is how
            // tests check a closed panel.
            int slot = n - firstItem;
            engine::Vec2 expected = slot >= 0 && slot < 3 ? kSlots[slot] : kParked;
            EXPECT_EQ(referencePosition(thumbs[n]), expected);
        }
    }
    // An opacity of 255 marks an arrow that can still page, and 100 one that is at its end.
    void expectArrows(int up, int down) {
        EXPECT_EQ(scene().thumbUpArrow->opacity(), up);
        EXPECT_EQ(scene().thumbDownArrow->opacity(), down);
    }
};

TEST_F(MakeupPanel, CategoryButtonOpensThePanelOnPageZeroWithItsSounds) {
    clearEvents();
    openCategory(scene().eyeDesk);
    // This is the scene's own field, not the fixture's method of the same name. It holds 2 for the
    // eyes and 3 for the eyeshadow, and 0 while the panel is closed.
    EXPECT_EQ(scene().openCategory, 2);
    EXPECT_EQ(scene().thumbPage, 0);
    expectPage(scene().eyeThumbs, 1);
    expectArrows(100, 255);
    EXPECT_EQ(referencePosition(scene().sideDeskSprite), (engine::Vec2{695, 522}));
    EXPECT_NEAR(referencePosition(scene().thumbUpArrow).x, 709.465027f, 0.01f);
    EXPECT_EQ(referencePosition(scene().thumbDownArrow).y, 210);
    // The list is compared in order: the button's tap, the panel sliding in, then the click of
    // page 0.
    EXPECT_EQ(effects(), (Effects{"Tap_Sound.mp3", "Slide.mp3", "Click_3.mp3"}));
}

TEST_F(MakeupPanel, PagingDownFourTimesShowsTheLastItemsAndEveryPageClicks) {
    openCategory(scene().eyeDesk);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // Cleared on each round, so exactly one click must belong to each page.
        clearEvents();
        tapNode(scene().thumbDownArrow);
        EXPECT_EQ(scene().thumbPage, page);
        // Page 1 starts at item 4 and page 4 at item 13, so the last page is full with 13, 14 and
        // 15.
        expectPage(scene().eyeThumbs, 3 * page + 1);
        EXPECT_EQ(effects(), Effects{"Click_3.mp3"});
    }
    expectArrows(255, 100);
}

TEST_F(MakeupPanel, PagingPastEitherEndChangesNothingAndIsSilent) {
    openCategory(scene().eyeDesk);
    // Leaves out the sounds of opening, so silence below means that the press was ignored.
    clearEvents();
    tapNode(scene().thumbUpArrow);
    EXPECT_EQ(scene().thumbPage, 0);
    expectPage(scene().eyeThumbs, 1);
    expectArrows(100, 255);
    EXPECT_TRUE(effects().empty());

    // Four presses reach the last page; the fifth, after the clearing, is the one under test.
    for (int i = 0; i < 4; ++i) tapNode(scene().thumbDownArrow);
    clearEvents();
    tapNode(scene().thumbDownArrow);
    EXPECT_EQ(scene().thumbPage, 4);
    expectPage(scene().eyeThumbs, 13);
    expectArrows(255, 100);
    EXPECT_TRUE(effects().empty());
}

TEST_F(MakeupPanel, PagingBackUpToTheFirstPageDimsTheUpArrowAgain) {
    openCategory(scene().eyeDesk);
    for (int i = 0; i < 4; ++i) tapNode(scene().thumbDownArrow);
    // Starts at 3 because the first press already leaves page 4.
    for (int page = 3; page >= 0; --page) {
        tapNode(scene().thumbUpArrow);
        EXPECT_EQ(scene().thumbPage, page);
        expectPage(scene().eyeThumbs, 3 * page + 1);
    }
    expectArrows(100, 255);
}

TEST_F(MakeupPanel, CarouselMoveClosesThePanelAndReopeningStartsOnPageZero) {
    openCategory(scene().eyeDesk);
    // Leaves page 3 showing, so a page number of 0 after the move proves a reset.
    for (int i = 0; i < 3; ++i) tapNode(scene().thumbDownArrow);
    stepCarousel(scene().phaseNextButton);
    EXPECT_EQ(scene().openCategory, 0);
    EXPECT_EQ(scene().thumbPage, 0);
    expectPage(scene().eyeThumbs, 100);
    // The desk waits to the right of the screen, which is 768 units wide in the reference frame.
    EXPECT_EQ(referencePosition(scene().sideDeskSprite), (engine::Vec2{1200, 522}));

    openCategory(scene().eyeshadowDesk);
    EXPECT_EQ(scene().openCategory, 3);
    expectPage(scene().eyeshadowThumbs, 1);
    // The eyes' thumbnails must stay parked, or two categories would share the same three slots.
    expectPage(scene().eyeThumbs, 100);
    expectArrows(100, 255);
}

}  // namespace
