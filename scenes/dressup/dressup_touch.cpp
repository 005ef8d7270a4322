// What the dress-up scene does with a finger: the fixed order of hit tests, items, the hue slider.
#include "engine/action/actions.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/kit/hue_slider.h"
#include "scenes/kit/touches.h"
#include "sprites/sprite_with_hue.h"

using namespace dressup;
using kit::hits;

// Every test runs for every touch, a hit stops nothing: a touch on two controls works both.
bool Ozi_DressUp::touchBegan(engine::Touch& touch) {
    touchPoint = toNodeSpace(touch.location());

    if (hits(cameraButton, touchPoint)) {
        pulse(cameraButton, kPulseSmall);
        Camera_Method();
    }
    if (hits(bgChangeButton, touchPoint)) {
        pulse(bgChangeButton, kPulseSmall);
        switchBackground();
    }
    if (hits(shareButton, touchPoint)) {
        pulse(shareButton, kPulseSmall);
        Share_Method();
    }
    if (hits(doneButton, touchPoint)) {
        pulse(doneButton, kPulseLarge);
        Done_Method();
    }
    if (hits(toolNextButton, touchPoint)) {
        park(hueSlider);
        pulse(toolNextButton, kPulseSmall);
        switchToolPage(true);
    }
    if (hits(toolPrevButton, touchPoint)) {
        park(hueSlider);
        pulse(toolPrevButton, kPulseSmall);
        switchToolPage(false);
    }
    for (CategoryNodes& category : categories) {
        if (hits(category.button, touchPoint)) openCategoryOf(category);
    }
    if (hits(thumbDownArrow, touchPoint)) kPanel.pageDown(*this);
    if (hits(thumbUpArrow, touchPoint)) kPanel.pageUp(*this);

    // Per slot the first category whose thumbnail is hit wins; only the open one is on screen.
    for (int item = 1; item <= kit::kItemsPerCategory; ++item) {
        for (CategoryNodes& category : categories) {
            if (hits(category.thumbs[item], touchPoint)) {
                applyItem(category, item);
                break;
            }
        }
    }
    return true;
}

void Ozi_DressUp::touchMoved(engine::Touch& touch) {
    touchPoint = toNodeSpace(touch.location());
}

void Ozi_DressUp::touchEnded(engine::Touch& touch) {
    touchPoint = toNodeSpace(touch.location());
    kit::logTouchEnded(kDressupLogTag, touchPoint);
}

void Ozi_DressUp::pulse(engine::Node* button, float factor) {
    button->run(engine::sequence({
        engine::scaleTo(kPulseSeconds, factor * refScaleX, factor * refScaleY),
        engine::scaleTo(kPulseSeconds, refScaleX, refScaleY),
    }));
}

// A hue category brings the slider in at its minimum, which tints the part back to 0.2 at once.
void Ozi_DressUp::openCategoryOf(CategoryNodes& category) {
    const DressupCategory& row = *category.row;
    if (row.sliderPart != 0) {
        sliderPart = row.sliderPart;
        hueSlider->setPosition(ref(kSliderIn));
        hueSlider->setValue(0);
    } else {
        park(hueSlider);
    }
    pulse(category.button, kPulseLarge);
    openCategory = row.code;
    SideDeskIn();
    Show_Thumb_1();
}

void Ozi_DressUp::applyItem(CategoryNodes& category, int item) {
    const DressupCategory& row = *category.row;
    category.part->setVisible(true);
    category.part->setTexture(numberedPicture(row.itemPattern, item));
    (this->*row.onItem)();
    if (row.sliderPart != 0) hueSlider->setValue(kHueMinimum);
}

void Ozi_DressUp::valueChanged(engine::Slider* sender) {
    const float value = kit::reportHue(kDressupLogTag, *sender);
    if (CategoryNodes* category = kit::tintedBy(categories, sliderPart)) {
        category->hue->setHue(value);
    }
}
