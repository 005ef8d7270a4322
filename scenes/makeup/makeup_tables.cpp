// The make-up categories: which button, thumbnails, picture, global and feedback belong together.
#include "scenes/makeup/makeup_tables.h"

#include <cstdio>

#include "app/globals.h"
#include "app/sound.h"

const MakeupCategory kMakeupCategories[4] = {
    {0, 2, 1, &Ozi_MakeUp::eyeDesk, &Ozi_MakeUp::eyeThumbs,
     [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.eyeSprite; }, &Ozi_MakeUp::eyeSprite,
     false, false, "ozi_makeup_eye_%d.png", &Ozi_MakeUp::Eyes_Particle, &OZI_BRIDGE_EYES, &Ozi_Eye_Color,
     &Ozi_MakeUp::eyeDone, {335, 623}, "eyeThumbs", "ozi_eye_thumb_%d.png"},
    {1, 3, 2, &Ozi_MakeUp::eyeshadowDesk, &Ozi_MakeUp::eyeshadowThumbs,
     [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.eyeshadowSprite; },
     &Ozi_MakeUp::eyeshadowSprite, true, false, "ozi_makeup_shadow_%d.png",
     &Ozi_MakeUp::EyeShadow_Particle, &OZI_BRIDGE_EYESHADOW, &Ozi_Eyeshadow_Color,
     &Ozi_MakeUp::eyeshadowDone, {335, 623}, "eyeshadowThumbs", "ozi_shadow_thumb_%d.png"},
    {2, 4, 0, &Ozi_MakeUp::eyelashDesk, &Ozi_MakeUp::eyelashThumbs,
     [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.eyelashSprite; }, nullptr, true, true,
     "ozi_makeup_eyelash_%d.png", &Ozi_MakeUp::EyeLesh_Particle, &OZI_BRIDGE_EYELASH, nullptr,
     &Ozi_MakeUp::eyelashDone, {335, 623}, "eyelashThumbs", "ozi_eyelash_thumb_%d.png"},
    {3, 6, 3, &Ozi_MakeUp::blushDesk, &Ozi_MakeUp::blushThumbs,
     [](const Ozi_MakeUp& s) -> engine::Sprite* { return s.blushSprite; }, &Ozi_MakeUp::blushSprite,
     true, false, "ozi_makeup_blush_%d.png", &Ozi_MakeUp::Blush_Particle, &OZI_BRIDGE_BLUZER,
     &Ozi_Blush_Color, &Ozi_MakeUp::blushDone, {392, 547}, "blushThumbs", "ozi_blush_thumb_%d.png"},
};

const MakeupCategory* categoryForSliderPart(int part) {
    for (const MakeupCategory& category : kMakeupCategories) {
        if (part != 0 && category.sliderPart == part) return &category;
    }
    return nullptr;
}

void playMakeupSound(const char* file) { playGameEffect(file); }

std::string numberedPicture(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}
