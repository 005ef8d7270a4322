// What the dress-up scene does with a finger: the fixed order of hit tests, items, the hue slider.
#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/dressup/ozi_dressup.h"
#include "sprites/sprite_with_hue.h"

using namespace dressup;

namespace {

bool hit(const engine::Node* node, engine::Vec2 point) {
    return node->boundsInParent().containsPoint(point);
}

}  // namespace

// Every test runs for every touch, a hit stops nothing: a touch on two controls works both.
bool Ozi_DressUp::touchBegan(engine::Touch& touch) {
    touchPoint = toNodeSpace(touch.location());

    if (hit(cameraButton, touchPoint)) {
        pulse(cameraButton, kPulseSmall);
        Camera_Method();
    }
    if (hit(bgChangeButton, touchPoint)) {
        pulse(bgChangeButton, kPulseSmall);
        switchBackground();
    }
    if (hit(shareButton, touchPoint)) {
        pulse(shareButton, kPulseSmall);
        Share_Method();
    }
    if (hit(doneButton, touchPoint)) {
        pulse(doneButton, kPulseLarge);
        Done_Method();
    }
    if (hit(toolNextButton, touchPoint)) {
        park(hueSlider);
        pulse(toolNextButton, kPulseSmall);
        switchToolPage(true);
    }
    if (hit(toolPrevButton, touchPoint)) {
        park(hueSlider);
        pulse(toolPrevButton, kPulseSmall);
        switchToolPage(false);
    }
    for (const DressupCategory& category : kDressupCategories) {
        engine::Sprite* button = this->*category.button;
        if (hit(button, touchPoint)) openCategoryOf(category);
    }
    if (hit(thumbDownArrow, touchPoint)) pageDown();
    if (hit(thumbUpArrow, touchPoint)) pageUp();

    // Per slot the first category whose thumbnail is hit wins; only the open one is on screen.
    for (int item = 1; item <= kItemsPerCategory; ++item) {
        for (const DressupCategory& category : kDressupCategories) {
            if (hit((this->*category.thumbs)[item], touchPoint)) {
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
    engine::logLine(engine::LogPriority::Debug, kDressupLogTag, "X==>%f,Y==%f",
                    static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void Ozi_DressUp::pulse(engine::Node* button, float factor) {
    button->run(engine::sequence({
        engine::scaleTo(kPulseSeconds, factor * refScaleX, factor * refScaleY),
        engine::scaleTo(kPulseSeconds, refScaleX, refScaleY),
    }));
}

// A hue category brings the slider in at its minimum, which tints the part back to 0.2 at once.
void Ozi_DressUp::openCategoryOf(const DressupCategory& category) {
    if (category.sliderPart != 0) {
        sliderPart = category.sliderPart;
        hueSlider->setPosition(ref(kSliderIn));
        hueSlider->setValue(0);
    } else {
        park(hueSlider);
    }
    pulse(this->*category.button, kPulseLarge);
    openCategory = category.code;
    SideDeskIn();
    Show_Thumb_1();
}

void Ozi_DressUp::applyItem(const DressupCategory& category, int item) {
    engine::Sprite* part = category.part(*this);
    part->setVisible(true);
    part->setTexture(numberedPicture(category.itemPattern, item));
    (this->*category.feedback)();
    if (category.tinted) hueSlider->setValue(kHueMinimum);
}

void Ozi_DressUp::valueChanged(engine::Slider* sender) {
    const float value = sender->value();
    engine::logLine(engine::LogPriority::Debug, kDressupLogTag, "Slide Method Value St =====  %f",
                    static_cast<double>(value));
    if (const DressupCategory* category = dressupCategoryForSliderPart(sliderPart)) {
        (this->*category->tinted)->setHue(value);
    }
}
