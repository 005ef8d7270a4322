// What the make-up scene does with a touch: every button and thumbnail tested in a fixed order.
#include "app/sound.h"
#include "bridge/ad_call_jni.h"
#include "engine/action/actions.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/kit/handover.h"
#include "scenes/kit/hue_slider.h"
#include "scenes/kit/touches.h"
#include "scenes/makeup/makeup_tables.h"
#include "scenes/makeup/ozi_makeup.h"
#include "sprites/sprite_with_hue.h"

using namespace makeup;
using kit::hits;

namespace {

// squash() runs five of these steps, so a squashed node is back at its normal scale after half a
// second.
constexpr float kSquashStepSeconds = 0.1f;
constexpr float kSquashFactor = 0.7f;
constexpr float kCarouselTapSeconds = 0.1f;
constexpr float kCarouselTapGrowth = 1.2f;
constexpr float kNextTapSeconds = 0.2f;
constexpr float kNextTapScale = 0.9f;

}  // namespace

// Everything happens on the press, not on the release. Each test sees the positions the earlier
// ones left: a completed carousel step has already parked the thumbnails when the loop at the end
// runs, so the same touch cannot also apply an item.
bool Ozi_MakeUp::touchBegan(engine::Touch& touch) {
    touchPoint = toNodeSpace(touch.location());
    // Stays at the point of the press while touchMoved() updates touchPoint; itemFeedback() starts
    // its stars here.
    touchStart = touchPoint;

    // Every test runs: a touch on two nodes at once triggers both.
    if (hits(nextSceneButton, touchPoint)) nextSceneTapped();
    if (hits(phaseNextButton, touchPoint)) carouselForward();
    if (hits(phasePrevButton, touchPoint)) carouselBack();
    for (CategoryNodes& category : categories) {
        if (hits(category.button, touchPoint)) openCategoryOf(category);
    }
    if (hits(thumbDownArrow, touchPoint)) kPanel.pageDown(*this);
    if (hits(thumbUpArrow, touchPoint)) kPanel.pageUp(*this);
    for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
        // Only one thumbnail of an item number can take the touch.
        for (CategoryNodes& category : categories) {
            if (!hits(category.thumbs[n], touchPoint)) continue;
            // Eyelashes wait while the eyes are shut: they would land on closed lids.
            if (!(category.row->needsOpenEyes && eyesClosed != 0)) applyItem(category, n);
            // Also reached when a shut eye refuses the eyelash, so the touch does not pass on to
            // another category's thumbnail of that number.
            break;
        }
    }
    return true;
}

void Ozi_MakeUp::touchMoved(engine::Touch& touch) {
    touchPoint = toNodeSpace(touch.location());
}

void Ozi_MakeUp::touchEnded(engine::Touch& touch) {
    touchPoint = toNodeSpace(touch.location());
    kit::logTouchEnded(kMakeupLogTag, touchPoint);
}

// Leads to the same place as HomeMethod(), but without the tap sound.
void Ozi_MakeUp::keyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) kit::handOverTo(SceneId::Title);
}

void Ozi_MakeUp::HomeMethod(engine::Ref* /*sender*/) {
    TapSound2();
    kit::handOverTo(SceneId::Title);
}

// Can only be reached by touch once COMPLETE_METHOD() has brought the button in from its parking
// place. The scales are absolute, so the button ends at its reference scale whatever it had
// before.
void Ozi_MakeUp::nextSceneTapped() {
    playGameEffect(kTapSound);
    nextSceneButton->run(engine::sequence({
        engine::scaleTo(kNextTapSeconds, kNextTapScale * refScaleX, kNextTapScale * refScaleY),
        engine::scaleTo(kNextTapSeconds, refScaleX, refScaleY),
    }));
    playGameEffect(kWellDoneSound);
    AdCall_Jni::showFullScreenAd();
    kit::handOverTo(SceneId::DressUp);
}

// ---- carousel ------------------------------------------------------------------------------

void Ozi_MakeUp::Remove_Phase_1() {
    moveCarousel(0, true);
}
void Ozi_MakeUp::Remove_Phase_2() {
    moveCarousel(1, true);
}
void Ozi_MakeUp::Remove_Phase_3() {
    moveCarousel(2, true);
}
void Ozi_MakeUp::Return_Phase_1() {
    moveCarousel(0, false);
}
void Ozi_MakeUp::Return_Phase_2() {
    moveCarousel(1, false);
}
void Ozi_MakeUp::Return_Phase_3() {
    moveCarousel(2, false);
}

// Move i joins phases i and i + 1 in both tables: forward 0 swaps eyes for eyeshadow, back 0
// undoes it. Input is paused for kInputPauseSeconds, which equals kCarouselSeconds, so no new step
// starts while the buttons still slide; change the two together.
void Ozi_MakeUp::moveCarousel(int moveIndex, bool forward) {
    touch_pause();
    const CarouselMove& move = (forward ? kRemovePhases : kReturnPhases)[moveIndex];
    // The easing runs a little past the target and then settles on it.
    categories[move.leaving].button->run(
        engine::easeBackOut(engine::moveTo(kCarouselSeconds, ref(move.leavingTo))));
    categories[move.arriving].button->run(
        engine::easeBackOut(engine::moveTo(kCarouselSeconds, ref(move.arrivingTo))));
}

namespace {

// The named moves, by the phase a step starts from (plain function pointers: arrays of member
// pointers trip the bounds sanitizer).
using CarouselMethod = void (*)(Ozi_MakeUp&);
constexpr CarouselMethod kForwardMoves[] = {
    [](Ozi_MakeUp& s) { s.Remove_Phase_1(); },
    [](Ozi_MakeUp& s) { s.Remove_Phase_2(); },
    [](Ozi_MakeUp& s) { s.Remove_Phase_3(); },
};
constexpr CarouselMethod kBackMoves[] = {
    [](Ozi_MakeUp& s) { s.Return_Phase_1(); },
    [](Ozi_MakeUp& s) { s.Return_Phase_2(); },
    [](Ozi_MakeUp& s) { s.Return_Phase_3(); },
};

// Uses the average of both scales, so the arrow keeps its proportions on any screen. With scales
// 1.0 and 1.2 it grows to 1.32 and settles at 1.1.
void carouselTapPulse(engine::Sprite* button, float refScaleX, float refScaleY) {
    float uniform = (refScaleX + refScaleY) / 2;
    button->run(engine::sequence({
        engine::scaleTo(kCarouselTapSeconds, kCarouselTapGrowth * uniform),
        engine::scaleTo(kCarouselTapSeconds, uniform),
    }));
}

// Phases without an entry leave the opacities alone: going forward to phase 2 matches nothing, so
// both arrows stay as they are.
template <std::size_t N>
void applyOpacities(Ozi_MakeUp& scene, const kit::ArrowChange<Ozi_MakeUp> (&changes)[N],
                    int phase) {
    for (const kit::ArrowChange<Ozi_MakeUp>& change : changes) {
        if (change.page == phase) (scene.*change.arrow)->setOpacity(change.opacity);
    }
}

}  // namespace

// A refused step (past blush or before eyes) still sounds, pulses and takes the slider away.
void Ozi_MakeUp::carouselForward() {
    Slider_OUT();
    Tool_Sound();
    ++phase;
    carouselTapPulse(phaseNextButton, refScaleX, refScaleY);
    // From blush, phase 3 becomes 4 and is set back to 3. The early return keeps the open panel
    // and its thumbnails in place.
    if (phase < 1 || phase > kLastPhase) {
        phase = kLastPhase;
        return;
    }
    // phase is already the new one, hence the minus 1: from eyes it is now 1, and entry 0 brings
    // in eyeshadow.
    kForwardMoves[phase - 1](*this);
    Remove_Thumb();
    SideDeskOut();
    applyOpacities(*this, kForwardOpacities, phase);
}

void Ozi_MakeUp::carouselBack() {
    Slider_OUT();
    Tool_Sound();
    --phase;
    carouselTapPulse(phasePrevButton, refScaleX, refScaleY);
    // From eyes, phase 0 becomes -1 and is set back to 0.
    if (phase < 0 || phase > kLastPhase - 1) {
        phase = 0;
        return;
    }
    // No offset here, as the lowered phase is itself the move's index: from eyelashes it goes from
    // 2 to 1, and entry 1 brings eyeshadow back.
    kBackMoves[phase](*this);
    Remove_Thumb();
    SideDeskOut();
    applyOpacities(*this, kBackOpacities, phase);
}

// ---- categories and items ------------------------------------------------------------------

void Ozi_MakeUp::squash(engine::Node* node) {
    // Narrow and flat take turns; the last step restores the reference scale.
    node->run(engine::sequence({
        engine::scaleTo(kSquashStepSeconds, kSquashFactor * refScaleX, refScaleY),
        engine::scaleTo(kSquashStepSeconds, refScaleX, kSquashFactor * refScaleY),
        engine::scaleTo(kSquashStepSeconds, kSquashFactor * refScaleX, refScaleY),
        engine::scaleTo(kSquashStepSeconds, refScaleX, kSquashFactor * refScaleY),
        engine::scaleTo(kSquashStepSeconds, refScaleX, refScaleY),
    }));
}

void Ozi_MakeUp::openCategoryOf(CategoryNodes& category) {
    const MakeupCategory& row = *category.row;
    if (row.sliderPart != 0) {
        // Must come before setValue(), whose report makes valueChanged() look up the category to
        // tint by sliderPart. With the old part still set, the previous category would lose its
        // tint instead.
        sliderPart = row.sliderPart;
        hueSlider->setPosition(ref(kSliderIn));
        // Reports at once: the category starts untinted.
        hueSlider->setValue(0);
    } else {
        Slider_OUT();
    }
    squash(category.button);
    lastParticle = engine::ParticleSystem::create(kCategoryParticles);
    lastParticle->setName("lastParticle");
    lastParticle->setPosition(ref(row.facePoint));
    addChild(lastParticle, kit::kBurstZ);
    Tool_Sound();
    // Must be set before Show_Thumb_1(), which only places the thumbnails of the category whose
    // code matches; otherwise all stay parked.
    openCategory = row.code;
    // Also puts thumbPage back to 0, in step with the first page shown next, so a reopened
    // category starts from the top.
    SideDeskIn();
    Show_Thumb_1();
}

// item counts from 1, and that same number fills the picture pattern and goes into the cross-scene
// global.
void Ozi_MakeUp::applyItem(CategoryNodes& category, int item) {
    const MakeupCategory& row = *category.row;
    squash(category.thumbs[item]);
    // Eyes skip this because their sprite is shown from the start.
    if (row.showOnApply) category.part->setVisible(true);
    category.part->setTexture(numberedPicture(row.itemPattern, item));
    (this->*row.onItem)();
    *row.bridge = item;
    // Comes after the feedback method, which has set sliderPart to this category, so the reported
    // hue tints the part just changed. 0.2 is also the lowest value a drag can give.
    if (row.sliderPart != 0) hueSlider->setValue(0.2f);
}

// Runs for drags and for setValue() calls in code alike. The sprite and the cross-scene global get
// the same value, so the two stay in step.
void Ozi_MakeUp::valueChanged(engine::Slider* /*sender*/) {
    const float value = kit::reportHue(kMakeupLogTag, *hueSlider);
    if (CategoryNodes* category = kit::tintedBy(categories, sliderPart)) {
        category->hue->setHue(value);
        *category->row->colour = value;
    }
}

// Once every category has had an item the next button stays in view.
void Ozi_MakeUp::COMPLETE_METHOD() {
    // itemFeedback() sets done before calling this, so the item that completes the last category
    // already counts. Later items merely place the button at the same spot again.
    for (const CategoryNodes& category : categories) {
        if (category.done != 1) return;
    }
    nextSceneButton->setPosition(ref(kNextButtonShown));
}
