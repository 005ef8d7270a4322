// The category-button pages and the thumbnail panel: opening, paging, its ends, closing.
#include <string>
#include <vector>

#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "tests/scenes/dressup/dressup_fixture.h"

using namespace dressup;

namespace {

using Effects = std::vector<std::string>;

// Opens, pages and closes the thumbnail panel by touch and reads the result from where the nodes
// stand. Thumbnails out of view are parked at a fixed place, so the helpers work by position: one
// tells which items fill the three slots, one counts the thumbnails that are not parked, and one
// checks that the whole panel is out. Tests use the first two together, since a slot can look
// right while a stray thumbnail is still in view. Each test begins with a new scene in which no
// category has been opened.
class DressupPanel : public DressupScene {
  protected:
    void SetUp() override { start(); }

    // Which items of a category stand in the top, middle and bottom slots; 0 for an empty slot.
    std::vector<int> shownItems(const CategoryNodes& category) {
        std::vector<int> shown;
        for (engine::Vec2 slot : kit::kThumbSlots) {
            int found = 0;
            // Items count from 1, which leaves 0 free to mean an empty slot. If two thumbnails
            // stood in one slot the higher number would win, and only thumbsInView() would show
            // the extra one.
            for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
                if (isAt(category.thumbs[n], slot)) found = n;
            }
            shown.push_back(found);
        }
        return shown;
    }
    // How many thumbnails of all categories are anywhere but parked.
    int thumbsInView() {
        int count = 0;
        for (const CategoryNodes& category : scene().categories) {
            for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
                // Anything off the parking place counts, even between slots or from a category
                // that is not open.
                if (!isAt(category.thumbs[n], kit::kParkedThumb)) ++count;
            }
        }
        return count;
    }
    void expectPanelOut() {
        // The panel leaves sideways: the desk's x goes from 700 to 1200, beyond the 768-unit
        // reference width, and its y stays 522.
        EXPECT_TRUE(isAt(scene().sideDeskSprite, {1200, 522}));
        EXPECT_TRUE(isAt(scene().thumbUpArrow, {1200, 820}));
        EXPECT_TRUE(isAt(scene().thumbDownArrow, {1200, 223}));
        EXPECT_EQ(thumbsInView(), 0);
    }
};

TEST_F(DressupPanel, ACategoryButtonBringsThePanelInOnItsFirstPage) {
    gametest::HarnessOptions wide;
    wide.screenWidth = 1366;
    start(wide);
    tapNode(scene().necklaceButton);
    EXPECT_EQ(scene().openCategory, 3);
    EXPECT_EQ(scene().thumbPage, 0);
    EXPECT_EQ(shownItems(categoryWithCode(3)), (std::vector<int>{1, 2, 3}));
    // Three in all, so no thumbnail of another category is out either.
    EXPECT_EQ(thumbsInView(), 3);
    // The arrows' x is scaled in double precision, then narrowed.
    const float arrowX = static_cast<float>(static_cast<double>(scene().refScaleX) * 709.465027);
    // An exact comparison: scaling in single precision could differ in the last bit, which
    // EXPECT_FLOAT_EQ would let through.
    EXPECT_EQ(scene().thumbUpArrow->position().x, arrowX);
    EXPECT_EQ(scene().thumbDownArrow->position().x, arrowX);
    EXPECT_FLOAT_EQ(scene().thumbUpArrow->position().y, 820 * scene().refScaleY);
    EXPECT_FLOAT_EQ(scene().thumbDownArrow->position().y, 223 * scene().refScaleY);
    EXPECT_TRUE(isAt(scene().sideDeskSprite, {700, 522}));
    // An opacity of 100 marks an arrow with no page in its direction, and 255 one that can be
    // used.
    EXPECT_EQ(scene().thumbUpArrow->opacity(), 100);
    EXPECT_EQ(scene().thumbDownArrow->opacity(), 255);
    EXPECT_EQ(effects(), (Effects{"Slide.mp3", "Click_3.mp3"}));
}

// Each row is one arrow touch from the row before, starting on page 0 of the hair.
struct PageStep {
    bool down;
    // Pages count from 0, so page p holds items 3p + 1 to 3p + 3; page 4 holds 13, 14 and 15.
    int page;
    std::vector<int> items;
    int upOpacity, downOpacity;
    // Empty when the touch must not turn the page: a dead arrow is silent as well.
    Effects sounds;
};

TEST_F(DressupPanel, TheArrowsPageThroughFifteenItemsAndStopAtBothEnds) {
    tapNode(scene().hairButton);
    // The rows depend on each other, so a step added or removed in the middle shifts every later
    // expectation.
    const PageStep steps[] = {
        {false, 0, {1, 2, 3}, 100, 255, {}},  // nothing above the first page
        {true, 1, {4, 5, 6}, 255, 255, {"Click_3.mp3"}},
        {true, 2, {7, 8, 9}, 255, 255, {"Click_3.mp3"}},
        {true, 3, {10, 11, 12}, 255, 255, {"Click_3.mp3"}},
        {true, 4, {13, 14, 15}, 255, 100, {"Click_3.mp3"}},
        {true, 4, {13, 14, 15}, 255, 100, {}},  // nothing below the last page
        {false, 3, {10, 11, 12}, 255, 255, {"Click_3.mp3"}},
        {false, 2, {7, 8, 9}, 255, 255, {"Click_3.mp3"}},
        {false, 1, {4, 5, 6}, 255, 255, {"Click_3.mp3"}},
        {false, 0, {1, 2, 3}, 100, 255, {"Click_3.mp3"}},
    };
    int row = 0;
    for (const PageStep& step : steps) {
        SCOPED_TRACE("step " + std::to_string(row++));
        harness().clearEvents();
        tapNode(step.down ? scene().thumbDownArrow : scene().thumbUpArrow);
        EXPECT_EQ(scene().thumbPage, step.page);
        EXPECT_EQ(shownItems(categoryWithCode(1)), step.items);
        // Still three after each turn, so the page before has been parked and not just covered.
        EXPECT_EQ(thumbsInView(), 3);
        EXPECT_EQ(scene().thumbUpArrow->opacity(), step.upOpacity);
        EXPECT_EQ(scene().thumbDownArrow->opacity(), step.downOpacity);
        EXPECT_EQ(effects(), step.sounds);
    }
}

TEST_F(DressupPanel, AnotherCategoryStartsOnItsFirstPageWithTheArrowsReset) {
    tapNode(scene().hairButton);
    // Four touches lead from page 0 to page 4, the last; the next line confirms it, as otherwise
    // the reset below would prove nothing.
    for (int i = 0; i < 4; ++i) tapNode(scene().thumbDownArrow);
    ASSERT_EQ(scene().thumbDownArrow->opacity(), 100);
    harness().clearEvents();

    tapNode(scene().hornButton);
    EXPECT_EQ(scene().openCategory, 4);
    EXPECT_EQ(scene().thumbPage, 0);
    EXPECT_EQ(shownItems(categoryWithCode(4)), (std::vector<int>{1, 2, 3}));
    // Six here would mean that the three hair thumbnails had been left out.
    EXPECT_EQ(thumbsInView(), 3);
    EXPECT_EQ(scene().thumbUpArrow->opacity(), 100);
    EXPECT_EQ(scene().thumbDownArrow->opacity(), 255);
    EXPECT_EQ(effects(), (Effects{"Slide.mp3", "Click_3.mp3"}));
}

TEST_F(DressupPanel, APageSwitchClosesThePanelAndParksTheSliderButKeepsItsPart) {
    tapNode(scene().dressButton);
    ASSERT_EQ(scene().sliderPart, 2);
    ASSERT_TRUE(isAt(scene().hueSlider, {640, 512}));
    harness().clearEvents();

    tapNode(scene().toolNextButton);
    EXPECT_EQ(scene().openCategory, 0);
    // Only the slider's place changes: the dress stays its part though no category is open any
    // more.
    EXPECT_EQ(scene().sliderPart, 2);
    EXPECT_TRUE(isAt(scene().hueSlider, kParked));
    expectPanelOut();
    EXPECT_EQ(effects(), (Effects{"Slide.mp3"}));
    EXPECT_EQ(scene().toolPrevButton->opacity(), 255);
    EXPECT_EQ(scene().toolNextButton->opacity(), 100);
    for (const CategoryNodes& category : scene().categories) {
        SCOPED_TRACE(category.row->code);
        // Every button is checked, so one left over from the first page fails as surely as one
        // missing from the second.
        EXPECT_TRUE(isAt(category.button,
                         category.row->buttonPage == 2 ? category.row->pagePlace : kParked));
    }

    // Back on the first page the second page is parked, no longer waiting left of the view.
    tapNode(scene().toolPrevButton);
    EXPECT_EQ(scene().toolPrevButton->opacity(), 100);
    EXPECT_EQ(scene().toolNextButton->opacity(), 255);
    for (const CategoryNodes& category : scene().categories) {
        SCOPED_TRACE(category.row->code);
        EXPECT_TRUE(isAt(category.button,
                         category.row->buttonPage == 1 ? category.row->pagePlace : kParked));
    }
    // Touching the page already in view closes the panel all the same.
    tapNode(scene().shoesButton);  // parked: nothing
    EXPECT_EQ(scene().openCategory, 0);
    // Opens the panel again so that the touch on the previous-page button has something to close.
    tapNode(scene().hairButton);
    harness().clearEvents();
    tapNode(scene().toolPrevButton);
    EXPECT_EQ(scene().openCategory, 0);
    expectPanelOut();
    EXPECT_EQ(effects(), (Effects{"Slide.mp3"}));
}

TEST_F(DressupPanel, AfterAPageSwitchNoThumbnailCanBeHit) {
    tapNode(scene().hairButton);
    // Taken before the switch, because the thumbnail itself is parked afterwards and tapNode would
    // follow it there.
    engine::Rect middle = scene().hairThumbs[2]->boundsInParent();
    tapNode(scene().toolNextButton);
    harness().clearEvents();
    tap({middle.midX(), middle.midY()});
    // Item 13 is the hair the character wears before any is put on, so the touch changed nothing.
    EXPECT_EQ(scene().hairSprite->file(), "ozi_dressup_hair_13.png");
    EXPECT_TRUE(effects().empty());
}

}  // namespace
