// The dress-up scene's data: categories, button pages, panel places, feedback, praise and photo
// set.
#pragma once

#include <cstdint>
#include <string>

#include "app/picture_names.h"
#include "engine/core/math.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/kit/hue_slider.h"
#include "scenes/kit/praise.h"
#include "scenes/kit/sprite_rows.h"
#include "scenes/kit/thumb_panel.h"
#include "sprites/sprite_with_hue.h"

// Every point below is in the 768 x 1024 reference frame; the scene scales it by refScaleX/Y.
// The make-up scene has tables of the same kinds under the same names: these stay in their own
// namespace so the two never meet.
namespace dressup {

// ---- categories ------------------------------------------------------------------------------
// Where the items of the character are drawn to fit when centred.
inline constexpr engine::Vec2 kItems{401, 547};

// One star burst of an item: where it is born and the member that keeps the newest one.
struct Burst {
    engine::Vec2 place;
    engine::ParticleSystem* Ozi_DressUp::*store;
    const char* name;  // the node's name: the member's
};

// What putting on an item of a category brings: its sound, then one or two bursts of one file.
struct DressupFeedback {
    const char* sound;
    const char* particles;
    int burstCount;  // 1 or 2
    Burst bursts[2];
};

// One dress-up category and everything that belongs to it: the row its nodes are built from.
struct DressupCategory {
    int code;        // value of openCategory while its panel is open
    int sliderPart;  // 0: the slider never tints it
    kit::ButtonLook button;
    int buttonPage;            // 1 or 2: the page of buttons it belongs to
    engine::Vec2 pagePlace;    // its button's place while its page is in view
    const char* thumbName;     // node name prefix of its thumbnails
    const char* thumbPattern;  // thumbnail picture of item n
    kit::PartLook part;        // the character sprite an item changes
    const char* itemPattern;   // character picture of item n
    DressupFeedback feedback;
    void (Ozi_DressUp::*onItem)();  // the game's feedback method, run after the picture changes
};

// A row for each CategoryIndex, in that order (dressup_tables.cpp).
extern const DressupCategory kDressupCategories[kCategoryCount];
// The buttons and the thumbnails are built wings before shoes; among equal z-orders that order is
// the draw order.
inline constexpr int kBuildOrder[] = {kHair, kDress, kNecklace, kHorn, kTail, kWings, kShoes};
static_assert(kit::namesEachOnce(kBuildOrder, kCategoryCount), "every category built once");

// ---- parking ---------------------------------------------------------------------------------
inline constexpr engine::Vec2 kParked{50000, 50000};

// ---- panel ---------------------------------------------------------------------------------
inline constexpr kit::PanelPlace<Ozi_DressUp> kPanelPlaces[] = {
    {&Ozi_DressUp::sideDeskSprite, 700, 522, {1200, 522}},
    {&Ozi_DressUp::thumbUpArrow, 709.465027, 820, {1200, 820}},
    {&Ozi_DressUp::thumbDownArrow, 709.465027, 223, {1200, 223}},
};

// The panel: every category's thumbnails and the frame around them.
inline constexpr kit::ThumbPanel<Ozi_DressUp> kPanel{kBuildOrder, kPanelPlaces};

// ---- hue slider and buttons ------------------------------------------------------------------
inline constexpr engine::Vec2 kSliderIn{640, 512};
inline constexpr float kHueMinimum = 0.2f;  // radians
inline constexpr float kHueMaximum = 6.5f;  // radians
// The whole track is what a drag may give: 0.2 to 6.5.
inline constexpr kit::HueSliderSetup kHueSlider{
    .minimum = kHueMinimum,
    .maximum = kHueMaximum,
    .start = kHueMinimum,
    .minimumAllowed = kHueMinimum,
    .maximumAllowed = kHueMaximum,
    .parked = kParked,
};
inline constexpr float kPulseSeconds = 0.2f;
inline constexpr float kPulseSmall = 0.9f;  // showcase and page buttons
inline constexpr float kPulseLarge = 1.1f;  // done and category buttons

// ---- showcase --------------------------------------------------------------------------------
inline constexpr int kShowcaseBackgrounds = 4;
inline constexpr const char* kShowcasePattern = "Show_BG_%d.png";
struct ShowcasePlace {
    engine::Sprite* Ozi_DressUp::*button;
    engine::Vec2 place;
};
inline constexpr ShowcasePlace kShowcasePlaces[] = {
    {&Ozi_DressUp::bgChangeButton, {700, 800}},
    {&Ozi_DressUp::cameraButton, {700, 680}},
    {&Ozi_DressUp::shareButton, {700, 560}},
};
inline constexpr const char* kPhotoFile = "/Image_Save.png";

// ---- sounds ----------------------------------------------------------------------------------
inline constexpr const char* kClickSound = "Click_2.mp3";
inline constexpr const char* kCameraSound = "Camera.mp3";

// Seven of the 21 praise numbers bring a word of praise; this scene's clips differ from the
// make-up scene's.
inline constexpr kit::PraiseClip kPraiseClips[] = {
    {1, "awesome.mp3"},    {5, "excellent.mp3"}, {7, "fantastic.mp3"},  {9, "gorges.mp3"},
    {11, "marvelous.mp3"}, {15, "wow.mp3"},      {19, "wonderful.mp3"},
};

// ---- particles and blinking ------------------------------------------------------------------
inline constexpr const char* kBubbleParticles = "Bubble_BG_Part.plist";
inline constexpr float kFirstBlinkSeconds = 1.0f;
inline constexpr float kEyesShutSeconds = 0.2f;
inline constexpr float kEyesOpenSeconds = 3.0f;

// The tag of the scene's debug lines.
inline constexpr const char* kDressupLogTag = "Ozi_DressUp";

}  // namespace dressup
