// The make-up categories: which button, thumbnails, picture, global and feedback belong together.
#include "scenes/makeup/makeup_tables.h"

#include <cstdio>

#include "app/globals.h"

namespace makeup {

const MakeupCategory kMakeupCategories[4] = {
    {
        .phase = 0,
        .code = 2,
        .sliderPart = 1,
        .desk = &Ozi_MakeUp::eyeDesk,
        .thumbs = &Ozi_MakeUp::eyeThumbs,
        .face = [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.eyeSprite; },
        .tinted = &Ozi_MakeUp::eyeSprite,
        .showOnApply = false,
        .needsOpenEyes = false,
        .itemPattern = "ozi_makeup_eye_%d.png",
        .feedback = &Ozi_MakeUp::Eyes_Particle,
        .bridge = &OZI_BRIDGE_EYES,
        .colour = &Ozi_Eye_Color,
        .done = &Ozi_MakeUp::eyeDone,
        .facePoint = {335, 623},
        .thumbName = "eyeThumbs",
        .thumbPattern = "ozi_eye_thumb_%d.png",
    },
    {
        .phase = 1,
        .code = 3,
        .sliderPart = 2,
        .desk = &Ozi_MakeUp::eyeshadowDesk,
        .thumbs = &Ozi_MakeUp::eyeshadowThumbs,
        .face = [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.eyeshadowSprite; },
        .tinted = &Ozi_MakeUp::eyeshadowSprite,
        .showOnApply = true,
        .needsOpenEyes = false,
        .itemPattern = "ozi_makeup_shadow_%d.png",
        .feedback = &Ozi_MakeUp::EyeShadow_Particle,
        .bridge = &OZI_BRIDGE_EYESHADOW,
        .colour = &Ozi_Eyeshadow_Color,
        .done = &Ozi_MakeUp::eyeshadowDone,
        .facePoint = {335, 623},
        .thumbName = "eyeshadowThumbs",
        .thumbPattern = "ozi_shadow_thumb_%d.png",
    },
    {
        .phase = 2,
        .code = 4,
        .sliderPart = 0,
        .desk = &Ozi_MakeUp::eyelashDesk,
        .thumbs = &Ozi_MakeUp::eyelashThumbs,
        .face = [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.eyelashSprite; },
        .tinted = nullptr,
        .showOnApply = true,
        .needsOpenEyes = true,
        .itemPattern = "ozi_makeup_eyelash_%d.png",
        .feedback = &Ozi_MakeUp::EyeLesh_Particle,
        .bridge = &OZI_BRIDGE_EYELASH,
        .colour = nullptr,
        .done = &Ozi_MakeUp::eyelashDone,
        .facePoint = {335, 623},
        .thumbName = "eyelashThumbs",
        .thumbPattern = "ozi_eyelash_thumb_%d.png",
    },
    {
        .phase = 3,
        .code = 6,
        .sliderPart = 3,
        .desk = &Ozi_MakeUp::blushDesk,
        .thumbs = &Ozi_MakeUp::blushThumbs,
        .face = [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.blushSprite; },
        .tinted = &Ozi_MakeUp::blushSprite,
        .showOnApply = true,
        .needsOpenEyes = false,
        .itemPattern = "ozi_makeup_blush_%d.png",
        .feedback = &Ozi_MakeUp::Blush_Particle,
        .bridge = &OZI_BRIDGE_BLUZER,
        .colour = &Ozi_Blush_Color,
        .done = &Ozi_MakeUp::blushDone,
        .facePoint = {392, 547},
        .thumbName = "blushThumbs",
        .thumbPattern = "ozi_blush_thumb_%d.png",
    },
};

}  // namespace makeup
