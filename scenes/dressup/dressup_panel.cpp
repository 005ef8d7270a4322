// The dress-up scene's category-button pages and its thumbnail panel, three thumbnails a page.
#include "app/sound.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/dressup/ozi_dressup.h"

using namespace dressup;

void Ozi_DressUp::park(engine::Node* node) {
    node->setPosition(ref(kParked));
}

void Ozi_DressUp::Show_Tool_1() {
    for (const DressupCategory& category : kDressupCategories) {
        engine::Sprite* button = this->*category.button;
        if (category.buttonPage == 1) {
            button->setPosition(ref(category.buttonPlace));
        } else {
            park(button);
        }
    }
}

void Ozi_DressUp::Show_Tool_2() {
    for (const DressupCategory& category : kDressupCategories) {
        engine::Sprite* button = this->*category.button;
        if (category.buttonPage == 2) {
            button->setPosition(ref(category.buttonPlace));
        } else {
            park(button);
        }
    }
}

void Ozi_DressUp::SideDeskIn() {
    thumbPage = 0;
    playGameEffect(kSlideSound);
    for (const PanelPlace& place : kPanelPlaces) {
        // The x is scaled in double precision and only then narrowed, as it always was.
        (this->*place.sprite)
            ->setPosition(static_cast<float>(static_cast<double>(refScaleX) * place.inX),
                          refScaleY * place.inY);
    }
    thumbUpArrow->setOpacity(kDimmed);
    thumbDownArrow->setOpacity(kBright);
}

void Ozi_DressUp::SideDeskOut() {
    thumbPage = 0;
    playGameEffect(kSlideSound);
    for (const PanelPlace& place : kPanelPlaces) {
        (this->*place.sprite)->setPosition(ref(place.out));
    }
}

void Ozi_DressUp::Show_Thumb_1() {
    showPage(0);
}
void Ozi_DressUp::Show_Thumb_2() {
    showPage(1);
}
void Ozi_DressUp::Show_Thumb_3() {
    showPage(2);
}
void Ozi_DressUp::Show_Thumb_4() {
    showPage(3);
}
void Ozi_DressUp::Show_Thumb_5() {
    showPage(4);
}

void Ozi_DressUp::Remove_Thumb() {
    parkAllThumbs();
}

void Ozi_DressUp::parkAllThumbs() {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (const DressupCategory& category : kDressupCategories) {
            (this->*category.thumbs)[n]->setPosition(ref(kParkedThumb));
        }
    }
}

// Page p shows items 3p + 1 to 3p + 3 of the open category; with none open all stay parked.
void Ozi_DressUp::showPage(int page) {
    playGameEffect(kPageSound);
    parkAllThumbs();
    for (const DressupCategory& category : kDressupCategories) {
        if (category.code != openCategory) continue;
        for (int slot = 0; slot < kThumbsPerPage; ++slot) {
            const int item = page * kThumbsPerPage + slot + 1;
            (this->*category.thumbs)[item]->setPosition(ref(kThumbSlots[slot]));
        }
    }
}

namespace {

// The page methods by page number, as plain functions: each page keeps its named entry point.
using ShowPage = void (*)(Ozi_DressUp&);
constexpr ShowPage kShowPages[kPageCount] = {
    [](Ozi_DressUp& s) { s.Show_Thumb_1(); }, [](Ozi_DressUp& s) { s.Show_Thumb_2(); },
    [](Ozi_DressUp& s) { s.Show_Thumb_3(); }, [](Ozi_DressUp& s) { s.Show_Thumb_4(); },
    [](Ozi_DressUp& s) { s.Show_Thumb_5(); },
};

}  // namespace

// Beyond the last page the touch is absorbed: no sound, nothing moves.
void Ozi_DressUp::pageDown() {
    ++thumbPage;
    if (thumbPage < 1 || thumbPage >= kPageCount) {
        thumbPage = kPageCount - 1;
        return;
    }
    for (const ArrowChange& change : kPageDownArrows) {
        if (change.page == thumbPage) (this->*change.arrow)->setOpacity(change.opacity);
    }
    kShowPages[thumbPage](*this);
}

void Ozi_DressUp::pageUp() {
    --thumbPage;
    if (thumbPage < 0 || thumbPage > kPageCount - 2) {
        thumbPage = 0;
        return;
    }
    for (const ArrowChange& change : kPageUpArrows) {
        if (change.page == thumbPage) (this->*change.arrow)->setOpacity(change.opacity);
    }
    kShowPages[thumbPage](*this);
}

// Either page button closes the panel; the slider was parked by the touch that got here.
void Ozi_DressUp::switchToolPage(bool second) {
    toolPrevButton->setOpacity(second ? kBright : kDimmed);
    toolNextButton->setOpacity(second ? kDimmed : kBright);
    if (second) {
        Show_Tool_2();
    } else {
        Show_Tool_1();
    }
    openCategory = 0;
    SideDeskOut();
    Remove_Thumb();
}
