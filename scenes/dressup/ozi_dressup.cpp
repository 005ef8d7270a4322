// Building the dress-up scene: every node in its place, the make-up carried over, the listeners.
#include "scenes/dressup/ozi_dressup.h"

#include <cstring>
#include <new>
#include <string>

#include "app/globals.h"
#include "app/scene_factory.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "sprites/sprite_with_hue.h"

using namespace dressup;

namespace {

// A face part that wears what the make-up scene left behind. The hue goes on first, then the
// picture; an item number of 0 keeps the first picture, or hides the part when it has no default.
struct CarryOver {
    const std::int32_t* item;
    const float* hue;  // null: a plain sprite, never tinted
    const char* pattern;
    bool hiddenWithoutItem;
};

constexpr CarryOver kBlush{&OZI_BRIDGE_BLUZER, &Ozi_Blush_Color, "ozi_dressup_blush_%d.png", true};
constexpr CarryOver kEyeshadow{&OZI_BRIDGE_EYESHADOW, &Ozi_Eyeshadow_Color,
                               "ozi_dressup_eyeshadow_%d.png", true};
constexpr CarryOver kEyes{&OZI_BRIDGE_EYES, &Ozi_Eye_Color, "ozi_dressup_eye_%d.png", false};
constexpr CarryOver kEyelashes{&OZI_BRIDGE_EYELASH, nullptr, "ozi_dressup_eyelash_%d.png", false};

// One sprite of the build, added in this order: among equal z-orders the later is drawn on top.
struct SpriteRow {
    engine::Sprite* Ozi_DressUp::*plain;  // exactly one of plain and tinted is set
    SpriteWithHue* Ozi_DressUp::*tinted;
    const char* name;
    const char* file;
    engine::Vec2 position;  // reference frame
    int z;
    bool visible;
    std::uint8_t opacity;
    const CarryOver* carry;  // null: the picture stays as built
};

constexpr engine::Vec2 kCentre{384, 512};
constexpr engine::Vec2 kFace{236, 685};
constexpr engine::Vec2 kItems{401, 547};

// The room behind everything; the background bubbles come right after it.
constexpr SpriteRow kBackdrop[] = {
    {&Ozi_DressUp::bgSprite, nullptr, "bgSprite", "ozi_dressup_bg.png", kCentre, 0, true, 255,
     nullptr},
};

// The character, its face as made up, its items, the buttons and the panel's frame.
constexpr SpriteRow kCharacterAndControls[] = {
    {&Ozi_DressUp::earSprite, nullptr, "earSprite", "Ozi_Ear_1.png", kCentre, 0, true, 255,
     nullptr},
    {&Ozi_DressUp::bodySprite, nullptr, "bodySprite", "Ozi_Char_1.png", kCentre, 1, true, 255,
     nullptr},
    {nullptr, &Ozi_DressUp::blushSprite, "blushSprite", "ozi_dressup_blush_1.png", kFace, 1, true,
     255, &kBlush},
    {nullptr, &Ozi_DressUp::eyeshadowSprite, "eyeshadowSprite", "ozi_dressup_eyeshadow_1.png",
     kFace, kEyeshadowUnderWhites, true, 255, &kEyeshadow},
    {&Ozi_DressUp::whiteEyeSprite, nullptr, "whiteEyeSprite", "ozi_dressup_white_eye.png", kFace, 2,
     true, 255, nullptr},
    {nullptr, &Ozi_DressUp::eyeSprite, "eyeSprite", "ozi_dressup_eye_1.png", kFace, 2, true, 255,
     &kEyes},
    {&Ozi_DressUp::eyelashSprite, nullptr, "eyelashSprite", "ozi_dressup_eyelash_1.png", kFace, 2,
     true, 255, &kEyelashes},
    {&Ozi_DressUp::closedEyeSprite, nullptr, "closedEyeSprite", "ozi_dressup_close_eye.png", kFace,
     2, false, 255, nullptr},
    {nullptr, &Ozi_DressUp::shoesSprite, "shoesSprite", "ozi_dressup_shoes_1.png", kItems, 4, false,
     255, nullptr},
    {nullptr, &Ozi_DressUp::dressSprite, "dressSprite", "ozi_dressup_dress_1.png", kItems, 4, false,
     255, nullptr},
    {&Ozi_DressUp::necklaceSprite, nullptr, "necklaceSprite", "ozi_dressup_necklace_1.png", kItems,
     4, false, 255, nullptr},
    {nullptr, &Ozi_DressUp::wingsSprite, "wingsSprite", "ozi_dressup_wings_1.png", kItems, 4, false,
     255, nullptr},
    {nullptr, &Ozi_DressUp::hairSprite, "hairSprite", "ozi_dressup_hair_13.png", kItems, 4, true,
     255, nullptr},
    {&Ozi_DressUp::hornSprite, nullptr, "hornSprite", "ozi_dressup_horn_1.png", kItems, 6, true,
     255, nullptr},
    {nullptr, &Ozi_DressUp::tailSprite, "tailSprite", "ozi_dressip_tail_1.png", kItems, 0, true,
     255, nullptr},
    {&Ozi_DressUp::toolPrevButton,
     nullptr,
     "toolPrevButton",
     "prev_btn.png",
     {58, 60},
     10,
     true,
     kDimmed,
     nullptr},
    {&Ozi_DressUp::toolNextButton,
     nullptr,
     "toolNextButton",
     "next_btn.png",
     {710, 60},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::hairButton,
     nullptr,
     "hairButton",
     "ozi_hair_btn.png",
     {174, 60},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::dressButton,
     nullptr,
     "dressButton",
     "ozi_dress_btn.png",
     {314, 60},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::necklaceButton,
     nullptr,
     "necklaceButton",
     "ozi_necklace_btn.png",
     {454, 60},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::hornButton,
     nullptr,
     "hornButton",
     "ozi_horn_btn.png",
     {594, 60},
     10,
     true,
     255,
     nullptr},
    // The second page waits left of the view until the first page switch parks it properly.
    {&Ozi_DressUp::tailButton,
     nullptr,
     "tailButton",
     "ozi_tail_btn.png",
     {-534, 60},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::wingsButton,
     nullptr,
     "wingsButton",
     "ozi_wings_btn.png",
     {-384, 60},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::shoesButton,
     nullptr,
     "shoesButton",
     "ozi_shoes_btn.png",
     {-134, 60},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::cameraButton, nullptr, "cameraButton", "camera.png", kParked, 10, true, 255,
     nullptr},
    {&Ozi_DressUp::shareButton, nullptr, "shareButton", "share.png", kParked, 10, true, 255,
     nullptr},
    {&Ozi_DressUp::doneButton,
     nullptr,
     "doneButton",
     "right.png",
     {68, 250},
     10,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::bgChangeButton, nullptr, "bgChangeButton", "BG_BTN.png", kParked, 10, true, 255,
     nullptr},
    {&Ozi_DressUp::sideDeskSprite,
     nullptr,
     "sideDeskSprite",
     "dressup_side_pnl.png",
     {1200, 531.883484f},
     9,
     true,
     255,
     nullptr},
    {&Ozi_DressUp::thumbUpArrow,
     nullptr,
     "thumbUpArrow",
     "dressup_up.png",
     {1200, 808},
     10,
     true,
     kDimmed,
     nullptr},
    {&Ozi_DressUp::thumbDownArrow,
     nullptr,
     "thumbDownArrow",
     "dressup_down.png",
     {1200, 255},
     10,
     true,
     255,
     nullptr},
};

constexpr const char* kSliderTrack = "hue_slider.png";
constexpr const char* kSliderProgress = "hue_slider.png";
constexpr const char* kSliderThumb = "hue_slider_scroll_btn_sel.png";
constexpr int kSliderZ = 40;
constexpr int kThumbZ = 10;
constexpr const char* kHomePicture = "home.png";
constexpr int kHomeTag = 1002;
constexpr engine::Vec2 kHomeOffset{-320, 350};  // from the menu at the view's centre
constexpr int kHomeMenuZ = 1000;

}  // namespace

Ozi_DressUp::Ozi_DressUp() = default;
Ozi_DressUp::~Ozi_DressUp() = default;

// Zero-filled before construction, so every member the build does not set starts at 0 or null.
Ozi_DressUp* Ozi_DressUp::create() {
    void* memory = ::operator new(sizeof(Ozi_DressUp), std::nothrow);
    if (!memory) return nullptr;
    std::memset(memory, 0, sizeof(Ozi_DressUp));
    auto* layer = new (memory) Ozi_DressUp();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Null when the layer cannot be built, so the caller stays on its own scene.
engine::Scene* Ozi_DressUp::createScene() {
    return createSceneWith<Ozi_DressUp>();
}

bool Ozi_DressUp::missingPicture(const char* file) {
    engine::logLine(engine::LogPriority::Error, kDressupLogTag,
                    "cannot build the dress-up scene: picture \"%s\" is missing", file);
    return false;
}

engine::Vec2 Ozi_DressUp::ref(engine::Vec2 p) const {
    return {p.x * refScaleX, p.y * refScaleY};
}

bool Ozi_DressUp::init() {
    if (!Layer::init()) return false;
    setName("Ozi_DressUp");

    listenForKeys();

    sliderPart = thumbPage = openCategory = 0;
    showcaseBgIndex = 1;

    visibleSize = engine::SceneManager::instance().visibleSize();
    refScaleX = visibleSize.width / 768;
    refScaleY = visibleSize.height / 1024;

    // A picture missing from the install leaves the player where they were, not in a broken scene.
    if (!buildSlider() || !buildSprites() || !buildThumbnails() || !buildHomeButton()) {
        engine::EventDispatcher::instance().removeListenersOf(this);
        return false;
    }
    listenForTouches();

    after(kFirstBlinkSeconds, [this](float elapsed) { Eye_Close(elapsed); });
    return true;
}

bool Ozi_DressUp::buildSlider() {
    hueSlider = engine::Slider::create(kSliderTrack, kSliderProgress, kSliderThumb);
    if (!hueSlider) return missingPicture(kSliderTrack);
    hueSlider->setName("hueSlider");
    hueSlider->setAnchor({0.5f, 1});
    hueSlider->setMinimumValue(kHueMinimum);
    hueSlider->setMaximumValue(kHueMaximum);
    hueSlider->setValue(kHueMinimum);
    hueSlider->setMaximumAllowedValue(kHueMaximum);
    hueSlider->setMinimumAllowedValue(kHueMinimum);
    hueSlider->setPosition(ref(kParked));
    hueSlider->setRotation(90);
    // Turned upright, the slider's length runs along the screen's height.
    hueSlider->setScale(refScaleY, refScaleX);
    // Registered last, so the settings above stay silent.
    hueSlider->setValueChanged([this](engine::Slider* sender) { valueChanged(sender); });
    addChild(hueSlider, kSliderZ);
    return true;
}

bool Ozi_DressUp::buildSprites() {
    auto place = [this](const SpriteRow& row) {
        engine::Sprite* sprite;
        SpriteWithHue* hue = nullptr;
        if (row.tinted) {
            hue = SpriteWithHue::create(row.file);
            this->*row.tinted = hue;
            sprite = hue;
        } else {
            sprite = engine::Sprite::create(row.file);
            this->*row.plain = sprite;
        }
        if (!sprite) return missingPicture(row.file);
        sprite->setName(row.name);
        sprite->setPosition(ref(row.position));
        sprite->setScale(refScaleX, refScaleY);
        sprite->setOpacity(row.opacity);
        addChild(sprite, row.z);
        sprite->setVisible(row.visible);
        if (const CarryOver* carry = row.carry) {
            if (hue && carry->hue) hue->setHue(*carry->hue);
            const int item = *carry->item;
            if (item != 0) {
                sprite->setTexture(numberedPicture(carry->pattern, item));
                sprite->setVisible(true);
            } else if (carry->hiddenWithoutItem) {
                sprite->setVisible(false);
            }
        }
        return true;
    };

    for (const SpriteRow& row : kBackdrop) {
        if (!place(row)) return false;
    }
    lastParticle = engine::ParticleSystem::create(kBubbleParticles);
    lastParticle->setName("lastParticle");
    lastParticle->setPosition(ref(kCentre));
    lastParticle->setScale(refScaleX, refScaleY);
    addChild(lastParticle, 0);

    for (const SpriteRow& row : kCharacterAndControls) {
        if (!place(row)) return false;
    }
    return true;
}

bool Ozi_DressUp::buildThumbnails() {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (int index : kThumbBuildOrder) {
            const DressupCategory& category = kDressupCategories[index];
            std::string file = numberedPicture(category.thumbPattern, n);
            engine::Sprite* thumb = engine::Sprite::create(file);
            if (!thumb) return missingPicture(file.c_str());
            thumb->setName(std::string(category.thumbName) + "[" + std::to_string(n) + "]");
            thumb->setPosition(ref(kParkedThumb));
            thumb->setScale(refScaleX, refScaleY);
            addChild(thumb, kThumbZ);
            (this->*category.thumbs)[n] = thumb;
        }
    }
    return true;
}

bool Ozi_DressUp::buildHomeButton() {
    homeItem = engine::ImageMenuItem::create(kHomePicture, kHomePicture,
                                             [this](engine::Ref* sender) { HomeMethod(sender); });
    if (!homeItem) return missingPicture(kHomePicture);
    homeItem->setName("homeItem");
    homeItem->setPosition(ref(kHomeOffset));
    homeItem->setTag(kHomeTag);
    homeItem->setScale(refScaleX, refScaleY);
    homeMenu = engine::Menu::create({homeItem});
    if (!homeMenu) return missingPicture(kHomePicture);
    homeMenu->setName("homeMenu");
    addChild(homeMenu, kHomeMenuZ);
    return true;
}
