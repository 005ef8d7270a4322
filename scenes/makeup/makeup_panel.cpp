// The thumbnail panel at the right edge, its pages and arrows, and the hue slider at the left.
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/makeup/makeup_tables.h"
#include "scenes/makeup/ozi_makeup.h"

using namespace makeup;

void Ozi_MakeUp::Show_Thumb_1() {
    showPage(0);
}
void Ozi_MakeUp::Show_Thumb_2() {
    showPage(1);
}
void Ozi_MakeUp::Show_Thumb_3() {
    showPage(2);
}
void Ozi_MakeUp::Show_Thumb_4() {
    showPage(3);
}
void Ozi_MakeUp::Show_Thumb_5() {
    showPage(4);
}

namespace {
// The named page displays by page number.
using ShowPage = void (*)(Ozi_MakeUp&);
constexpr ShowPage kShowPages[kPageCount] = {
    [](Ozi_MakeUp& s) { s.Show_Thumb_1(); }, [](Ozi_MakeUp& s) { s.Show_Thumb_2(); },
    [](Ozi_MakeUp& s) { s.Show_Thumb_3(); }, [](Ozi_MakeUp& s) { s.Show_Thumb_4(); },
    [](Ozi_MakeUp& s) { s.Show_Thumb_5(); },
};
}  // namespace

void Ozi_MakeUp::parkAllThumbs() {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (const MakeupCategory& category : kMakeupCategories) {
            (this->*category.thumbs)[n]->setPosition(ref(kParkedThumb));
        }
    }
}

// Leaves thumbPage alone: the arrows keep the count.
void Ozi_MakeUp::showPage(int page) {
    playMakeupSound(kPageSound);
    parkAllThumbs();
    for (const MakeupCategory& category : kMakeupCategories) {
        if (category.openCode != openCategory) continue;
        for (int slot = 0; slot < kThumbsPerPage; ++slot) {
            int item = page * kThumbsPerPage + slot + 1;
            (this->*category.thumbs)[item]->setPosition(ref(kThumbSlots[slot]));
        }
    }
}

void Ozi_MakeUp::SideDeskIn() {
    thumbPage = 0;
    playMakeupSound(kSlideSound);
    for (const PanelPlace& place : kPanelPlaces) (this->*place.sprite)->setPosition(ref(place.in));
    thumbUpArrow->setOpacity(kArrowDimmed);
    thumbDownArrow->setOpacity(kArrowBright);
}

void Ozi_MakeUp::SideDeskOut() {
    thumbPage = 0;
    playMakeupSound(kSlideSound);
    for (const PanelPlace& place : kPanelPlaces) (this->*place.sprite)->setPosition(ref(place.out));
}

void Ozi_MakeUp::Remove_Thumb() {
    openCategory = 0;
    parkAllThumbs();
}

void Ozi_MakeUp::Slider_IN() {
    hueSlider->setPosition(ref(kSliderIn));
}

void Ozi_MakeUp::Slider_OUT() {
    sliderPart = 0;
    hueSlider->setPosition(ref(kSliderOut));
}

namespace {
template <std::size_t N>
void applyArrowChanges(Ozi_MakeUp& scene, const ArrowChange (&changes)[N], int page) {
    for (const ArrowChange& change : changes) {
        if (change.page == page) (scene.*change.arrow)->setOpacity(change.opacity);
    }
}
}  // namespace

void Ozi_MakeUp::pageDown() {
    ++thumbPage;
    if (thumbPage < 1 || thumbPage >= kPageCount) {
        thumbPage = kPageCount - 1;  // already on the last page: nothing to show
        return;
    }
    applyArrowChanges(*this, kPageDownArrows, thumbPage);
    kShowPages[thumbPage](*this);
}

void Ozi_MakeUp::pageUp() {
    --thumbPage;
    if (thumbPage < 0 || thumbPage >= kPageCount - 1) {
        thumbPage = 0;  // already on the first page
        return;
    }
    applyArrowChanges(*this, kPageUpArrows, thumbPage);
    kShowPages[thumbPage](*this);
}
