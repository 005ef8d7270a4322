// The make-up scene's data: categories, places, pages, carousel moves, sounds and praise clips.
#pragma once

#include <cstdint>
#include <string>

#include "app/picture_names.h"
#include "engine/core/math.h"
#include "engine/scene/sprite.h"
#include "scenes/kit/hue_slider.h"
#include "scenes/kit/praise.h"
#include "scenes/kit/sprite_rows.h"
#include "scenes/kit/thumb_panel.h"
#include "scenes/makeup/ozi_makeup.h"
#include "sprites/sprite_with_hue.h"

// Every point below is in the 768 x 1024 reference frame; the scene scales it by refScaleX/Y.
// The names live in their own namespace: the dress-up scene has tables of the same shape.
namespace makeup {

// Where the face's parts are drawn to fit when centred.
inline constexpr engine::Vec2 kFaceCentre{371, 601};

// One make-up category and everything that belongs to it: the row its nodes are built from.
struct MakeupCategory {
    int phase;       // carousel position that shows its button
    int code;        // value of openCategory while its panel is open
    int sliderPart;  // 0: never tinted
    kit::ButtonLook button;
    const char* thumbName;         // node name prefix of its thumbnails
    const char* thumbPattern;      // thumbnail picture of item n
    kit::PartLook part;            // the character sprite an item changes
    bool showOnApply;              // hidden until its first item
    bool needsOpenEyes;            // its items wait while the eyes are shut
    const char* itemPattern;       // character picture of item n
    void (Ozi_MakeUp::*onItem)();  // the game's feedback method, run after the picture changes
    std::int32_t* bridge;          // cross-scene item number
    float* colour;                 // cross-scene hue; null when never tinted
    const char* doneName;          // the game's name of its completion flag
    engine::Vec2 facePoint;        // where its particles go on the face
};

// A row for each CategoryIndex, in that order (makeup_tables.cpp).
extern const MakeupCategory kMakeupCategories[kCategoryCount];

// ---- panel and slider ----------------------------------------------------------------------
inline constexpr kit::PanelPlace<Ozi_MakeUp> kPanelPlaces[] = {
    {&Ozi_MakeUp::sideDeskSprite, 695, 522, {1200, 522}},
    {&Ozi_MakeUp::thumbUpArrow, 709.465027, 830, {1200, 830}},
    {&Ozi_MakeUp::thumbDownArrow, 709.465027, 210, {1200, 210}},
};
// The buttons and the thumbnails are built in the order of the categories.
inline constexpr int kBuildOrder[] = {kEyes, kEyeshadow, kEyelashes, kBlush};
static_assert(kit::namesEachOnce(kBuildOrder, kCategoryCount), "every category built once");

inline constexpr engine::Vec2 kSliderIn{100, 512};
inline constexpr engine::Vec2 kSliderOut{5000, 5000};

// The panel: every category's thumbnails and the frame around them.
inline constexpr kit::ThumbPanel<Ozi_MakeUp> kPanel{kBuildOrder, kPanelPlaces};

// The thumb is laid out over 0 to 6.8 but a drag only gives 0.2 to 6.5.
inline constexpr kit::HueSliderSetup kHueSlider{
    .minimum = 0,
    .maximum = 6.8f,
    .start = 0.2f,
    .minimumAllowed = 0.2f,
    .maximumAllowed = 6.5f,
    .parked = kSliderOut,
};

// ---- carousel ------------------------------------------------------------------------------
// The category buttons that leave and arrive, by CategoryIndex.
struct CarouselMove {
    int leaving;
    engine::Vec2 leavingTo;
    int arriving;
    engine::Vec2 arrivingTo;
};
// Remove_Phase_1..3 bring the next category in from the right.
inline constexpr CarouselMove kRemovePhases[3] = {
    {kEyes, {-384, 70}, kEyeshadow, {384, 70}},
    {kEyeshadow, {-384, 70}, kEyelashes, {384, 120}},
    {kEyelashes, {-384, 120}, kBlush, {384, 110}},
};
// Return_Phase_1..3 send the middle category back right and bring the previous one back.
inline constexpr CarouselMove kReturnPhases[3] = {
    {kEyeshadow, {1152, 70}, kEyes, {384, 70}},
    {kEyelashes, {1152, 120}, kEyeshadow, {384, 70}},
    {kBlush, {1152, 110}, kEyelashes, {384, 120}},
};
inline constexpr float kCarouselSeconds = 1.0f;
inline constexpr float kInputPauseSeconds = 1.0f;
inline constexpr int kLastPhase = 3;

// The carousel buttons' opacity when a move reaches a phase (the back button returns to 100,
// not to its first 50).
inline constexpr kit::ArrowChange<Ozi_MakeUp> kForwardOpacities[] = {
    {1, &Ozi_MakeUp::phasePrevButton, 255},
    {3, &Ozi_MakeUp::phaseNextButton, 100},
};
inline constexpr kit::ArrowChange<Ozi_MakeUp> kBackOpacities[] = {
    {0, &Ozi_MakeUp::phasePrevButton, 100},
    {2, &Ozi_MakeUp::phaseNextButton, 255},
};

// ---- next button ---------------------------------------------------------------------------
inline constexpr engine::Vec2 kNextButtonShown{600, 850};
inline constexpr engine::Vec2 kNextButtonParked{5000000, 5000000};

// ---- sounds --------------------------------------------------------------------------------
inline constexpr const char* kGreetingSound = "makeup_sound.mp3";
inline constexpr const char* kTapSound = "Tap_Sound.mp3";
inline constexpr const char* kWellDoneSound = "Well_Done.mp3";
inline constexpr const char* kItemSound = "Velly_Sound.mp3";

// Seven of the 21 praise numbers bring a word of praise.
inline constexpr kit::PraiseClip kPraiseClips[] = {
    {1, "awesome.mp3"},    {5, "fantastic.mp3"}, {7, "excellent.mp3"},  {9, "gorges.mp3"},
    {11, "marvelous.mp3"}, {15, "osum.mp3"},     {19, "wonderful.mp3"},
};

// ---- particles and blinking ----------------------------------------------------------------
inline constexpr const char* kCategoryParticles = "cleanParticles_small.plist";
inline constexpr const char* kItemParticles = "Star_Flow.plist";
inline constexpr float kStarFlightSeconds = 0.5f;
inline constexpr float kStarLingerSeconds = 0.5f;

inline constexpr float kFirstBlinkSeconds = 0.5f;
inline constexpr float kEyesShutSeconds = 0.3f;
inline constexpr float kEyesOpenSeconds = 3.0f;
inline constexpr float kGreetingDelaySeconds = 1.0f;

// The tag of the scene's debug lines.
inline constexpr const char* kMakeupLogTag = "Ozi_MakeUp";

}  // namespace makeup
