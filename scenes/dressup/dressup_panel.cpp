// The dress-up scene's category-button pages and its thumbnail panel, three thumbnails a page.
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/dressup/ozi_dressup.h"

using namespace dressup;

void Ozi_DressUp::park(engine::Node* node) {
    node->setPosition(ref(kParked));
}

void Ozi_DressUp::Show_Tool_1() {
    showButtonPage(1);
}

void Ozi_DressUp::Show_Tool_2() {
    showButtonPage(2);
}

// The page's buttons to their places, every other category's parked.
void Ozi_DressUp::showButtonPage(int page) {
    for (const CategoryNodes& category : categories) {
        if (category.row->buttonPage == page) {
            category.button->setPosition(ref(category.row->pagePlace));
        } else {
            park(category.button);
        }
    }
}

void Ozi_DressUp::SideDeskIn() {
    kPanel.slideIn(*this);
}

void Ozi_DressUp::SideDeskOut() {
    kPanel.slideOut(*this);
}

void Ozi_DressUp::Show_Thumb_1() {
    kPanel.showPage(*this, 0);
}
void Ozi_DressUp::Show_Thumb_2() {
    kPanel.showPage(*this, 1);
}
void Ozi_DressUp::Show_Thumb_3() {
    kPanel.showPage(*this, 2);
}
void Ozi_DressUp::Show_Thumb_4() {
    kPanel.showPage(*this, 3);
}
void Ozi_DressUp::Show_Thumb_5() {
    kPanel.showPage(*this, 4);
}

// openCategory is left alone: callers that close the panel set it to 0 themselves.
void Ozi_DressUp::Remove_Thumb() {
    kPanel.parkAll(*this);
}

// Either page button closes the panel; the slider was parked by the touch that got here.
void Ozi_DressUp::switchToolPage(bool second) {
    toolPrevButton->setOpacity(second ? kit::kBright : kit::kDimmed);
    toolNextButton->setOpacity(second ? kit::kDimmed : kit::kBright);
    if (second) {
        Show_Tool_2();
    } else {
        Show_Tool_1();
    }
    openCategory = 0;
    SideDeskOut();
    Remove_Thumb();
}
