// Building the make-up scene: every node in its place, then the listeners and the first timers.
#include "scenes/makeup/ozi_makeup.h"

#include <string>

#include "app/scene_factory.h"
#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/makeup/makeup_tables.h"
#include "sprites/sprite_with_hue.h"

using namespace makeup;

namespace {

// One sprite of the build, added in this order: among equal z-orders the later is drawn on top.
struct SpriteRow {
    engine::Sprite* Ozi_MakeUp::*plain;  // exactly one of plain and tinted is set
    SpriteWithHue* Ozi_MakeUp::*tinted;
    const char* name;
    const char* file;
    engine::Vec2 position;  // reference frame
    engine::Vec2 anchor;
    int z;
    float scale;  // times refScale on both axes
    bool visible;
    std::uint8_t opacity;
};

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kFaceCentre{371, 601};
constexpr engine::Vec2 kBodyCentre{500, 312};

// The character, the panel's frame and the next button.
// clang-format off
constexpr SpriteRow kFaceAndPanel[] = {
    {&Ozi_MakeUp::bgSprite, nullptr, "bgSprite", "ozi_makeup_bg.png",
     {384, 512}, kCentre, 0, 1, true, 255},
    {&Ozi_MakeUp::bodySprite, nullptr, "bodySprite", "ozi_Makeup_Char.png",
     kBodyCentre, kCentre, 0, 1, true, 255},
    {nullptr, &Ozi_MakeUp::eyeshadowSprite, "eyeshadowSprite", "ozi_makeup_shadow_1.png",
     kFaceCentre, kCentre, kEyeshadowUnderWhites, 1, false, 255},
    {&Ozi_MakeUp::whiteEyeSprite, nullptr, "whiteEyeSprite", "ozi_Makeup_white_eye.png",
     kFaceCentre, kCentre, 2, 1, true, 255},
    {nullptr, &Ozi_MakeUp::eyeSprite, "eyeSprite", "ozi_makeup_eye_1.png",
     kFaceCentre, kCentre, 5, 1, true, 255},
    {&Ozi_MakeUp::closedEyeSprite, nullptr, "closedEyeSprite", "ozi_Makeup_close_eye.png",
     kFaceCentre, kCentre, 2, 1, false, 255},
    {&Ozi_MakeUp::eyelashSprite, nullptr, "eyelashSprite", "ozi_Makeup_eyelash.png",
     kFaceCentre, kCentre, 5, 1, true, 255},
    {nullptr, &Ozi_MakeUp::blushSprite, "blushSprite", "ozi_makeup_blush_1.png",
     kFaceCentre, kCentre, 2, 1, false, 255},
    {&Ozi_MakeUp::hairSprite, nullptr, "hairSprite", "ozi_Makeup_Hair.png",
     kBodyCentre, kCentre, 5, 1, true, 255},
    {&Ozi_MakeUp::hornSprite, nullptr, "hornSprite", "ozi_dressup_horn_6.png",
     {548, 458}, kCentre, 5, 1.2f, true, 255},
    {&Ozi_MakeUp::toolPanelSprite, nullptr, "toolPanelSprite", "spasection_toolpanel.png",
     {383, 0}, {0.5f, 0}, 10, 1, true, 255},
    {&Ozi_MakeUp::sideDeskSprite, nullptr, "sideDeskSprite", "dressup_side_pnl.png",
     {1200, 531.883484f}, kCentre, 9, 1, true, 255},
    {&Ozi_MakeUp::thumbUpArrow, nullptr, "thumbUpArrow", "dressup_up.png",
     {1200, 808}, kCentre, 10, 1, true, kArrowDimmed},
    {&Ozi_MakeUp::thumbDownArrow, nullptr, "thumbDownArrow", "dressup_down.png",
     {1200, 255}, kCentre, 10, 1, true, 255},
    {&Ozi_MakeUp::nextSceneButton, nullptr, "nextSceneButton", "next.png",
     kNextButtonParked, kCentre, 100, 1, true, 255},
};

// The carousel: its two arrows, the eye button in the middle and the others waiting right.
constexpr SpriteRow kCarousel[] = {
    {&Ozi_MakeUp::phaseNextButton, nullptr, "phaseNextButton", "next_btn.png",
     {714, 75}, kCentre, 11, 1, true, 255},
    {&Ozi_MakeUp::phasePrevButton, nullptr, "phasePrevButton", "prev_btn.png",
     {55, 75}, kCentre, 11, 1, true, 50},
    {&Ozi_MakeUp::eyeDesk, nullptr, "eyeDesk", "eye_desk.png",
     {384, 70}, kCentre, 10, 1, true, 255},
    {&Ozi_MakeUp::eyeshadowDesk, nullptr, "eyeshadowDesk", "eye_shadow.png",
     {1152, 70}, kCentre, 10, 1, true, 255},
    {&Ozi_MakeUp::eyelashDesk, nullptr, "eyelashDesk", "eyelesh_desk.png",
     {1152, 120}, kCentre, 10, 1, true, 255},
    {&Ozi_MakeUp::blushDesk, nullptr, "blushDesk", "makeup_desk.png",
     {1152, 110}, kCentre, 10, 1, true, 255},
};
// clang-format on

constexpr const char* kSliderTrack = "hue_slider.png";
constexpr const char* kSliderProgress = "hue_slider.png";
constexpr const char* kSliderThumb = "hue_slider_scroll_btn_sel.png";
constexpr int kSliderZ = 40;
constexpr int kThumbZ = 10;
constexpr const char* kHomePicture = "home.png";
constexpr engine::Vec2 kHomeOffset{-310, 300};  // from the menu at the view's centre
constexpr int kHomeMenuZ = 1000;
constexpr float kNextPulseSeconds = 0.5f;
constexpr float kNextPulseScale = 0.9f;

}  // namespace

Ozi_MakeUp* Ozi_MakeUp::create() {
    return engine::makeAutoreleased<Ozi_MakeUp>();
}

// Null when the layer cannot be built, so the caller stays on its own scene.
engine::Scene* Ozi_MakeUp::createScene() {
    return createSceneWith<Ozi_MakeUp>();
}

Ozi_MakeUp::~Ozi_MakeUp() = default;

bool Ozi_MakeUp::missingPicture(const char* file) {
    engine::logLine(engine::LogPriority::Error, kMakeupLogTag,
                    "cannot build the make-up scene: picture \"%s\" is missing", file);
    return false;
}

engine::Vec2 Ozi_MakeUp::ref(engine::Vec2 p) const {
    return {p.x * refScaleX, p.y * refScaleY};
}

bool Ozi_MakeUp::init() {
    if (!Layer::init()) return false;
    setName("Ozi_MakeUp");

    listenForKeys();

    phase = thumbPage = openCategory = sliderPart = eyesClosed = 0;
    eyeDone = eyeshadowDone = eyelashDone = blushDone = 0;

    visibleSize = engine::SceneManager::instance().visibleSize();
    refScaleX = visibleSize.width / 768;
    refScaleY = visibleSize.height / 1024;

    // A picture missing from the install leaves the player where they were, not in a broken scene.
    if (!buildSlider() || !buildSprites() || !buildHomeButton()) {
        engine::EventDispatcher::instance().removeListenersOf(this);
        return false;
    }
    listenForTouches();

    after(kFirstBlinkSeconds, [this](float elapsed) { Close_Char(elapsed); });
    after(kGreetingDelaySeconds, [this](float elapsed) { Screen_Sound(elapsed); });
    return true;
}

bool Ozi_MakeUp::buildSlider() {
    hueSlider = engine::Slider::create(kSliderTrack, kSliderProgress, kSliderThumb);
    if (!hueSlider) return false;  // out of memory: a missing picture only leaves it bare
    hueSlider->setName("hueSlider");
    hueSlider->setAnchor({0.5f, 1});
    hueSlider->setMinimumValue(0);
    hueSlider->setMaximumValue(6.8f);
    hueSlider->setValue(0.2f);
    hueSlider->setMaximumAllowedValue(6.5f);
    hueSlider->setMinimumAllowedValue(0.2f);
    hueSlider->setPosition(ref(kSliderOut));
    hueSlider->setRotation(90);
    hueSlider->setScale(refScaleX, refScaleY);
    // Registered last, so the settings above stay silent.
    hueSlider->setValueChanged([this](engine::Slider* sender) { valueChanged(sender); });
    addChild(hueSlider, kSliderZ);
    return true;
}

bool Ozi_MakeUp::buildSprites() {
    auto place = [this](const SpriteRow& row) {
        engine::Sprite* sprite;
        if (row.tinted) {
            SpriteWithHue* hue = SpriteWithHue::create(row.file);
            this->*row.tinted = hue;
            sprite = hue;
        } else {
            sprite = engine::Sprite::create(row.file);
            this->*row.plain = sprite;
        }
        if (!sprite) return missingPicture(row.file);
        sprite->setName(row.name);
        sprite->setPosition(ref(row.position));
        sprite->setAnchor(row.anchor);
        sprite->setScale(row.scale * refScaleX, row.scale * refScaleY);
        sprite->setVisible(row.visible);
        sprite->setOpacity(row.opacity);
        addChild(sprite, row.z);
        return true;
    };

    for (const SpriteRow& row : kFaceAndPanel) {
        if (!place(row)) return false;
    }
    nextSceneButton->run(engine::repeatForever(engine::sequence({
        engine::scaleTo(kNextPulseSeconds, kNextPulseScale * refScaleX,
                        kNextPulseScale * refScaleY),
        engine::scaleTo(kNextPulseSeconds, refScaleX, refScaleY),
    })));

    if (!buildThumbnails()) return false;
    for (const SpriteRow& row : kCarousel) {
        if (!place(row)) return false;
    }
    return true;
}

bool Ozi_MakeUp::buildThumbnails() {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (const MakeupCategory& category : kMakeupCategories) {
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

bool Ozi_MakeUp::buildHomeButton() {
    homeItem = engine::ImageMenuItem::create(kHomePicture, kHomePicture,
                                             [this](engine::Ref* sender) { HomeMethod(sender); });
    if (!homeItem) return false;
    homeItem->setName("homeItem");
    homeItem->setPosition(ref(kHomeOffset));
    homeItem->setScale(refScaleX, refScaleY);
    homeMenu = engine::Menu::create({homeItem});
    if (!homeMenu) return false;
    homeMenu->setName("homeMenu");
    addChild(homeMenu, kHomeMenuZ);
    return true;
}
