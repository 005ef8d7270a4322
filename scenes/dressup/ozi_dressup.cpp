// Building the dress-up scene: every node in its place, the make-up carried over, the listeners.
#include "scenes/dressup/ozi_dressup.h"

#include "app/globals.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/particle_system.h"
#include "scenes/dressup/dressup_facade.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/kit/blink.h"
#include "scenes/kit/build_pictures.h"
#include "scenes/kit/handover.h"
#include "scenes/kit/home_button.h"
#include "scenes/kit/hue_slider.h"
#include "scenes/kit/sprite_rows.h"
#include "sprites/sprite_with_hue.h"

using namespace dressup;

namespace {

using Row = kit::SpriteRow<Ozi_DressUp>;

// A face part that wears what the make-up scene left behind. The hue goes on first, then the
// picture; an item number of 0 keeps the first picture, or hides the part when it has no default.
struct CarryOver {
    SpriteWithHue* Ozi_DressUp::*tinted;  // exactly one of tinted and plain is set
    engine::Sprite* Ozi_DressUp::*plain;  // a plain sprite takes no hue
    const std::int32_t* item;
    const float* hue;  // with tinted
    const char* pattern;
    bool hiddenWithoutItem;
};

constexpr engine::Vec2 kCentre{384, 512};
constexpr engine::Vec2 kFace{236, 685};

// The room behind everything; the background bubbles come right after it.
constexpr Row kBackdrop[] = {
    {&Ozi_DressUp::bgSprite, nullptr, "bgSprite", "ozi_dressup_bg.png", kCentre, 0},
};

// The character, its face as made up, its items and the page buttons: member, name, picture,
// reference place, z-order, then what differs from shown and opaque. The categories' parts come
// from their rows, here in the order they are drawn.
// clang-format off
constexpr Row kCharacter[] = {
    {&Ozi_DressUp::earSprite, nullptr, "earSprite", "Ozi_Ear_1.png", kCentre, 0},
    {&Ozi_DressUp::bodySprite, nullptr, "bodySprite", "Ozi_Char_1.png", kCentre, 1},
    {nullptr, &Ozi_DressUp::blushSprite, "blushSprite", "ozi_dressup_blush_1.png", kFace, 1},
    {nullptr, &Ozi_DressUp::eyeshadowSprite, "eyeshadowSprite", "ozi_dressup_eyeshadow_1.png",
     kFace, kit::kEyeshadowUnderWhites},
    {&Ozi_DressUp::whiteEyeSprite, nullptr, "whiteEyeSprite", "ozi_dressup_white_eye.png", kFace, 2},
    {nullptr, &Ozi_DressUp::eyeSprite, "eyeSprite", "ozi_dressup_eye_1.png", kFace, 2},
    {&Ozi_DressUp::eyelashSprite, nullptr, "eyelashSprite", "ozi_dressup_eyelash_1.png", kFace, 2},
    {&Ozi_DressUp::closedEyeSprite, nullptr, "closedEyeSprite", "ozi_dressup_close_eye.png",
     kFace, 2, kit::kHidden},
    Row::partOf(kShoes),
    Row::partOf(kDress),
    Row::partOf(kNecklace),
    Row::partOf(kWings),
    Row::partOf(kHair),
    Row::partOf(kHorn),
    Row::partOf(kTail),
    {&Ozi_DressUp::toolPrevButton, nullptr, "toolPrevButton", "prev_btn.png",
     {58, 60}, 10, kit::kShown, kit::kDimmed},
    {&Ozi_DressUp::toolNextButton, nullptr, "toolNextButton", "next_btn.png", {710, 60}, 10},
};

static_assert(kit::placesEachPartOnce(kCharacter, kCategoryCount), "every part drawn once");

// After the category buttons: the showcase's buttons, the done button and the panel's frame.
constexpr Row kShowcaseAndPanel[] = {
    {&Ozi_DressUp::cameraButton, nullptr, "cameraButton", "camera.png", kParked, 10},
    {&Ozi_DressUp::shareButton, nullptr, "shareButton", "share.png", kParked, 10},
    {&Ozi_DressUp::doneButton, nullptr, "doneButton", "right.png", {68, 250}, 10},
    {&Ozi_DressUp::bgChangeButton, nullptr, "bgChangeButton", "BG_BTN.png", kParked, 10},
    {&Ozi_DressUp::sideDeskSprite, nullptr, "sideDeskSprite", "dressup_side_pnl.png",
     {1200, 531.883484f}, 9},
    {&Ozi_DressUp::thumbUpArrow, nullptr, "thumbUpArrow", "dressup_up.png",
     {1200, 808}, 10, kit::kShown, kit::kDimmed},
    {&Ozi_DressUp::thumbDownArrow, nullptr, "thumbDownArrow", "dressup_down.png", {1200, 255}, 10},
};

// What the make-up scene left, read right after the sprite concerned is built.
constexpr CarryOver kCarryOvers[] = {
    {&Ozi_DressUp::blushSprite, nullptr, &OZI_BRIDGE_BLUZER, &Ozi_Blush_Color,
     "ozi_dressup_blush_%d.png", true},
    {&Ozi_DressUp::eyeshadowSprite, nullptr, &OZI_BRIDGE_EYESHADOW, &Ozi_Eyeshadow_Color,
     "ozi_dressup_eyeshadow_%d.png", true},
    {&Ozi_DressUp::eyeSprite, nullptr, &OZI_BRIDGE_EYES, &Ozi_Eye_Color,
     "ozi_dressup_eye_%d.png", false},
    {nullptr, &Ozi_DressUp::eyelashSprite, &OZI_BRIDGE_EYELASH, nullptr,
     "ozi_dressup_eyelash_%d.png", false},
};
// clang-format on

constexpr int kHomeTag = 1002;
constexpr engine::Vec2 kHomeOffset{-320, 350};  // from the menu at the view's centre

// A carried item number goes into the picture unchecked: the make-up scene stores only 0 to 15.
void wear(Ozi_DressUp& scene, engine::Sprite* sprite, const CarryOver& carry) {
    if (carry.hue) (scene.*carry.tinted)->setHue(*carry.hue);
    const std::int32_t item = *carry.item;
    if (item != 0) {
        sprite->setTexture(numberedPicture(carry.pattern, item));
        sprite->setVisible(true);
    } else if (carry.hiddenWithoutItem) {
        sprite->setVisible(false);
    }
}

}  // namespace

Ozi_DressUp* Ozi_DressUp::create() {
    return engine::makeAutoreleased<Ozi_DressUp>();
}

engine::Scene* Ozi_DressUp::createScene() {
    return kit::sceneHolding<Ozi_DressUp>();
}

// In the order of init and buildSprites below; the bubbles' picture goes with the particles.
std::vector<std::string> Ozi_DressUp::buildPictures() {
    const std::span<const DressupCategory> categories = kDressupCategories;
    kit::Pictures out;
    kit::addSliderPictures(out);
    kit::addRowPictures<Ozi_DressUp>(out, kBackdrop, categories);
    for (const Row& row : kCharacter) {
        out.emplace_back(kit::rowPicture(row, categories));
        for (const CarryOver& carry : kCarryOvers) {
            if (row.builds != kit::RowBuilds::Own || *carry.item == 0) continue;
            if (carry.tinted == row.tinted && carry.plain == row.plain) {
                out.push_back(numberedPicture(carry.pattern, *carry.item));
            }
        }
    }
    kit::addButtonPictures(out, kBuildOrder, categories);
    kit::addRowPictures<Ozi_DressUp>(out, kShowcaseAndPanel, categories);
    kit::addThumbPictures(out, kPanel.buildOrder, categories);
    kit::addHomePicture(out);
    return out;
}

bool Ozi_DressUp::init() {
    if (!Layer::init()) return false;
    setName("Ozi_DressUp");
    kit::bindRows(categories, kDressupCategories);

    listenForKeys();

    sliderPart = thumbPage = openCategory = 0;
    showcaseBgIndex = 1;

    readVisibleSize();

    // A picture missing from the install leaves the player where they were, not in a broken scene.
    if (!kit::buildHueSlider(*this, kHueSlider, dressupFacade()) || !buildSprites() ||
        !kPanel.build(*this) || !kit::buildHomeButton(*this, kHomeOffset, kHomeTag)) {
        engine::EventDispatcher::instance().removeListenersOf(this);
        return false;
    }
    listenForTouches();

    after(kFirstBlinkSeconds, [this](float elapsed) { Eye_Close(elapsed); });
    return true;
}

bool Ozi_DressUp::buildSprites() {
    for (const Row& row : kBackdrop) {
        if (!kit::placeSprite(*this, row)) return false;
    }
    lastParticle = engine::ParticleSystem::create(kBubbleParticles);
    lastParticle->setName("lastParticle");
    lastParticle->setPosition(ref(kCentre));
    lastParticle->setScale(refScaleX, refScaleY);
    addChild(lastParticle, 0);

    for (const Row& row : kCharacter) {
        engine::Sprite* sprite = kit::placeSprite(*this, row);
        if (!sprite) return false;
        for (const CarryOver& carry : kCarryOvers) {
            if (row.builds != kit::RowBuilds::Own) continue;
            if (carry.tinted == row.tinted && carry.plain == row.plain) wear(*this, sprite, carry);
        }
    }
    if (!kit::placeButtons(*this, kBuildOrder)) return false;
    for (const Row& row : kShowcaseAndPanel) {
        if (!kit::placeSprite(*this, row)) return false;
    }
    return true;
}
