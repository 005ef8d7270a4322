// The make-up categories, one row each: button, thumbnails, part of the face, slider part,
// cross-scene globals and feedback.
#include "scenes/makeup/makeup_tables.h"

#include "app/globals.h"
#include "scenes/kit/blink.h"

namespace makeup {

// Eyes, eyeshadow, eyelashes, blush: the order of CategoryIndex and of the carousel, which the
// declaration holds the table to. Only the eye button starts in the carousel's middle.
constexpr MakeupCategory kMakeupCategories[] = {
    {
        .phase = 0,
        .code = 2,
        .sliderPart = 1,
        .button = {"eyeDesk", "eye_desk.png", {384, 70}},
        .thumbName = "eyeThumbs",
        .thumbPattern = "ozi_eye_thumb_%d.png",
        .part = {"eyeSprite", "ozi_makeup_eye_1.png", kFaceCentre, 5, kit::kShown, kit::kHuePart},
        .showOnApply = false,
        .needsOpenEyes = false,
        .itemPattern = "ozi_makeup_eye_%d.png",
        .onItem = &Ozi_MakeUp::Eyes_Particle,
        .bridge = &OZI_BRIDGE_EYES,
        .colour = &Ozi_Eye_Color,
        .doneName = "eyeDone",
        .facePoint = {335, 623},
    },
    {
        .phase = 1,
        .code = 3,
        .sliderPart = 2,
        .button = {"eyeshadowDesk", "eye_shadow.png", {1152, 70}},
        .thumbName = "eyeshadowThumbs",
        .thumbPattern = "ozi_shadow_thumb_%d.png",
        .part = {"eyeshadowSprite", "ozi_makeup_shadow_1.png", kFaceCentre,
                 kit::kEyeshadowUnderWhites, kit::kHidden, kit::kHuePart},
        .showOnApply = true,
        .needsOpenEyes = false,
        .itemPattern = "ozi_makeup_shadow_%d.png",
        .onItem = &Ozi_MakeUp::EyeShadow_Particle,
        .bridge = &OZI_BRIDGE_EYESHADOW,
        .colour = &Ozi_Eyeshadow_Color,
        .doneName = "eyeshadowDone",
        .facePoint = {335, 623},
    },
    {
        .phase = 2,
        .code = 4,
        .sliderPart = 0,
        .button = {"eyelashDesk", "eyelesh_desk.png", {1152, 120}},
        .thumbName = "eyelashThumbs",
        .thumbPattern = "ozi_eyelash_thumb_%d.png",
        .part = {"eyelashSprite", "ozi_Makeup_eyelash.png", kFaceCentre, 5, kit::kShown,
                 kit::kPlainPart},
        .showOnApply = true,
        .needsOpenEyes = true,
        .itemPattern = "ozi_makeup_eyelash_%d.png",
        .onItem = &Ozi_MakeUp::EyeLesh_Particle,
        .bridge = &OZI_BRIDGE_EYELASH,
        .colour = nullptr,
        .doneName = "eyelashDone",
        .facePoint = {335, 623},
    },
    {
        .phase = 3,
        .code = 6,
        .sliderPart = 3,
        .button = {"blushDesk", "makeup_desk.png", {1152, 110}},
        .thumbName = "blushThumbs",
        .thumbPattern = "ozi_blush_thumb_%d.png",
        .part = {"blushSprite", "ozi_makeup_blush_1.png", kFaceCentre, 2, kit::kHidden,
                 kit::kHuePart},
        .showOnApply = true,
        .needsOpenEyes = false,
        .itemPattern = "ozi_makeup_blush_%d.png",
        .onItem = &Ozi_MakeUp::Blush_Particle,
        .bridge = &OZI_BRIDGE_BLUZER,
        .colour = &Ozi_Blush_Color,
        .doneName = "blushDone",
        .facePoint = {392, 547},
    },
};

// The header fixes the array's length at kCategoryCount, so a forgotten row would still compile as
// a zero-filled one, with null names and pointers. applyItem() would then call a null onItem and
// write through a null bridge. Code that indexes categories by kEyes or kBlush also needs the rows
// in CategoryIndex order. When adding a row, keep its code nonzero, since Remove_Thumb() uses 0
// for no open category, and give it a colour whenever sliderPart is not 0, since valueChanged()
// writes the hue through that pointer.
static_assert(kit::everyRowWritten(kMakeupCategories), "a row for each CategoryIndex");

}  // namespace makeup
