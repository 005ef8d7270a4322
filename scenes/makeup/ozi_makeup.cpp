// Building the make-up scene: every node in its place, then the listeners and the first timers.
#include "scenes/makeup/ozi_makeup.h"

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "scenes/kit/blink.h"
#include "scenes/kit/build_pictures.h"
#include "scenes/kit/handover.h"
#include "scenes/kit/home_button.h"
#include "scenes/kit/hue_slider.h"
#include "scenes/kit/sprite_rows.h"
#include "scenes/makeup/makeup_facade.h"
#include "scenes/makeup/makeup_tables.h"

using namespace makeup;

namespace {

using Row = kit::SpriteRow<Ozi_MakeUp>;

constexpr engine::Vec2 kBodyCentre{500, 312};
constexpr engine::Vec2 kBottomCentre{0.5f, 0};

// The character, the panel's frame and the next button: member, name, picture, reference place,
// z-order, then what differs from shown, opaque, centred and at refScale. The categories' parts
// come from their rows, here in the order they are drawn.
// clang-format off
constexpr Row kFaceAndPanel[] = {
    {&Ozi_MakeUp::bgSprite, nullptr, "bgSprite", "ozi_makeup_bg.png", {384, 512}, 0},
    {&Ozi_MakeUp::bodySprite, nullptr, "bodySprite", "ozi_Makeup_Char.png", kBodyCentre, 0},
    Row::partOf(kEyeshadow),
    {&Ozi_MakeUp::whiteEyeSprite, nullptr, "whiteEyeSprite", "ozi_Makeup_white_eye.png",
     kFaceCentre, 2},
    Row::partOf(kEyes),
    {&Ozi_MakeUp::closedEyeSprite, nullptr, "closedEyeSprite", "ozi_Makeup_close_eye.png",
     kFaceCentre, 2, kit::kHidden},
    Row::partOf(kEyelashes),
    Row::partOf(kBlush),
    {&Ozi_MakeUp::hairSprite, nullptr, "hairSprite", "ozi_Makeup_Hair.png", kBodyCentre, 5},
    {&Ozi_MakeUp::hornSprite, nullptr, "hornSprite", "ozi_dressup_horn_6.png",
     {548, 458}, 5, kit::kShown, 255, {0.5f, 0.5f}, 1.2f},
    {&Ozi_MakeUp::toolPanelSprite, nullptr, "toolPanelSprite", "spasection_toolpanel.png",
     {383, 0}, 10, kit::kShown, 255, kBottomCentre},
    {&Ozi_MakeUp::sideDeskSprite, nullptr, "sideDeskSprite", "dressup_side_pnl.png",
     {1200, 531.883484f}, 9},
    {&Ozi_MakeUp::thumbUpArrow, nullptr, "thumbUpArrow", "dressup_up.png",
     {1200, 808}, 10, kit::kShown, kit::kDimmed},
    {&Ozi_MakeUp::thumbDownArrow, nullptr, "thumbDownArrow", "dressup_down.png", {1200, 255}, 10},
    {&Ozi_MakeUp::nextSceneButton, nullptr, "nextSceneButton", "next.png", kNextButtonParked, 100},
};

static_assert(kit::placesEachPartOnce(kFaceAndPanel, kCategoryCount), "every part drawn once");

// The carousel's two arrows; the category buttons follow, the eye button in the middle and the
// others waiting right.
constexpr Row kCarousel[] = {
    {&Ozi_MakeUp::phaseNextButton, nullptr, "phaseNextButton", "next_btn.png", {714, 75}, 11},
    {&Ozi_MakeUp::phasePrevButton, nullptr, "phasePrevButton", "prev_btn.png",
     {55, 75}, 11, kit::kShown, 50},
};
// clang-format on

constexpr engine::Vec2 kHomeOffset{-310, 300};  // from the menu at the view's centre
constexpr float kNextPulseSeconds = 0.5f;
constexpr float kNextPulseScale = 0.9f;

}  // namespace

Ozi_MakeUp* Ozi_MakeUp::create() {
    return engine::makeAutoreleased<Ozi_MakeUp>();
}

engine::Scene* Ozi_MakeUp::createScene() {
    return kit::sceneHolding<Ozi_MakeUp>();
}

// In the order of init and buildSprites below.
std::vector<std::string> Ozi_MakeUp::buildPictures() {
    const std::span<const MakeupCategory> categories = kMakeupCategories;
    kit::Pictures out;
    kit::addSliderPictures(out);
    kit::addRowPictures<Ozi_MakeUp>(out, kFaceAndPanel, categories);
    kit::addThumbPictures(out, kPanel.buildOrder, categories);
    kit::addRowPictures<Ozi_MakeUp>(out, kCarousel, categories);
    kit::addButtonPictures(out, kBuildOrder, categories);
    kit::addHomePicture(out);
    return out;
}

bool Ozi_MakeUp::init() {
    if (!Layer::init()) return false;
    setName("Ozi_MakeUp");
    kit::bindRows(categories, kMakeupCategories);

    listenForKeys();

    phase = thumbPage = openCategory = sliderPart = eyesClosed = 0;
    for (CategoryNodes& category : categories) category.done = 0;

    readVisibleSize();

    // A picture missing from the install leaves the player where they were, not in a broken scene.
    if (!kit::buildHueSlider(*this, kHueSlider, makeupFacade()) || !buildSprites() ||
        !kit::buildHomeButton(*this, kHomeOffset)) {
        engine::EventDispatcher::instance().removeListenersOf(this);
        return false;
    }
    listenForTouches();

    after(kFirstBlinkSeconds, [this](float elapsed) { Close_Char(elapsed); });
    after(kGreetingDelaySeconds, [this](float elapsed) { Screen_Sound(elapsed); });
    return true;
}

bool Ozi_MakeUp::buildSprites() {
    for (const Row& row : kFaceAndPanel) {
        if (!kit::placeSprite(*this, row)) return false;
    }
    nextSceneButton->run(engine::repeatForever(engine::sequence({
        engine::scaleTo(kNextPulseSeconds, kNextPulseScale * refScaleX,
                        kNextPulseScale * refScaleY),
        engine::scaleTo(kNextPulseSeconds, refScaleX, refScaleY),
    })));

    if (!kPanel.build(*this)) return false;
    for (const Row& row : kCarousel) {
        if (!kit::placeSprite(*this, row)) return false;
    }
    return kit::placeButtons(*this, kBuildOrder);
}
