// The dress-up categories: which button, thumbnails, picture, slider part and feedback belong
// together.
#include "scenes/dressup/dressup_tables.h"

#include <cstdio>

namespace dressup {

// Row order is shared data: itemFeedback finds the feedback row by a row's distance from the
// table's start, the Partical methods name rows by fixed index, and kThumbBuildOrder holds indexes
// too. Moving a row means changing all of them. A code is not an index: tail is code 6 at index 4,
// so its item 3 loads ozi_dressip_tail_3.png and then plays feedback row 4. A nonzero sliderPart
// must be unique and come with a non-null tinted, since valueChanged looks the row up by part and
// dereferences that member without a test.
const DressupCategory kDressupCategories[7] = {
    {
        .code = 1,
        .sliderPart = 1,
        .button = &Ozi_DressUp::hairButton,
        .buttonPage = 1,
        .buttonPlace = {174, 60},
        .thumbs = &Ozi_DressUp::hairThumbs,
        .part = [](const Ozi_DressUp& s) -> engine::Sprite* { return s.hairSprite; },
        .tinted = &Ozi_DressUp::hairSprite,
        .itemPattern = "ozi_dressup_hair_%d.png",
        .thumbName = "hairThumbs",
        .thumbPattern = "ozi_hair_thumb_%d.png",
        .feedback = &Ozi_DressUp::Particalhair,
    },
    {
        .code = 2,
        .sliderPart = 2,
        .button = &Ozi_DressUp::dressButton,
        .buttonPage = 1,
        .buttonPlace = {314, 60},
        .thumbs = &Ozi_DressUp::dressThumbs,
        .part = [](const Ozi_DressUp& s) -> engine::Sprite* { return s.dressSprite; },
        .tinted = &Ozi_DressUp::dressSprite,
        .itemPattern = "ozi_dressup_dress_%d.png",
        .thumbName = "dressThumbs",
        .thumbPattern = "ozi_dress_thumb_%d.png",
        .feedback = &Ozi_DressUp::Particaldress,
    },
    {
        .code = 3,
        .sliderPart = 0,
        .button = &Ozi_DressUp::necklaceButton,
        .buttonPage = 1,
        .buttonPlace = {454, 60},
        .thumbs = &Ozi_DressUp::necklaceThumbs,
        .part = [](const Ozi_DressUp& s) -> engine::Sprite* { return s.necklaceSprite; },
        .tinted = nullptr,
        .itemPattern = "ozi_dressup_necklace_%d.png",
        .thumbName = "necklaceThumbs",
        .thumbPattern = "ozi_necklace_thumb_%d.png",
        .feedback = &Ozi_DressUp::ParticalNeckless,
    },
    {
        .code = 4,
        .sliderPart = 0,
        .button = &Ozi_DressUp::hornButton,
        .buttonPage = 1,
        .buttonPlace = {594, 60},
        .thumbs = &Ozi_DressUp::hornThumbs,
        .part = [](const Ozi_DressUp& s) -> engine::Sprite* { return s.hornSprite; },
        .tinted = nullptr,
        .itemPattern = "ozi_dressup_horn_%d.png",
        .thumbName = "hornThumbs",
        .thumbPattern = "ozi_horn_thumb_%d.png",
        .feedback = &Ozi_DressUp::Particalearring,
    },
    {
        .code = 6,
        .sliderPart = 3,
        .button = &Ozi_DressUp::tailButton,
        .buttonPage = 2,
        .buttonPlace = {234, 60},
        .thumbs = &Ozi_DressUp::tailThumbs,
        .part = [](const Ozi_DressUp& s) -> engine::Sprite* { return s.tailSprite; },
        .tinted = &Ozi_DressUp::tailSprite,
        // The tail's pictures have always carried this name.
        .itemPattern = "ozi_dressip_tail_%d.png",
        .thumbName = "tailThumbs",
        .thumbPattern = "ozi_tail_thumb_%d.png",
        .feedback = &Ozi_DressUp::Particalbreclet,
    },
    {
        .code = 8,
        .sliderPart = 4,
        .button = &Ozi_DressUp::shoesButton,
        .buttonPage = 2,
        .buttonPlace = {534, 60},
        .thumbs = &Ozi_DressUp::shoesThumbs,
        .part = [](const Ozi_DressUp& s) -> engine::Sprite* { return s.shoesSprite; },
        .tinted = &Ozi_DressUp::shoesSprite,
        .itemPattern = "ozi_dressup_shoes_%d.png",
        .thumbName = "shoesThumbs",
        .thumbPattern = "ozi_shoes_thumb_%d.png",
        .feedback = &Ozi_DressUp::ParticalShoe,
    },
    {
        .code = 9,
        .sliderPart = 0,
        .button = &Ozi_DressUp::wingsButton,
        .buttonPage = 2,
        .buttonPlace = {384, 60},
        .thumbs = &Ozi_DressUp::wingsThumbs,
        // A hue sprite like the others, but the slider never reaches the wings.
        .part = [](const Ozi_DressUp& s) -> engine::Sprite* { return s.wingsSprite; },
        .tinted = nullptr,
        .itemPattern = "ozi_dressup_wings_%d.png",
        .thumbName = "wingsThumbs",
        .thumbPattern = "ozi_wings_thumb_%d.png",
        .feedback = &Ozi_DressUp::ParticalHand,
    },
};

// Rows pair with kDressupCategories by position alone, so both tables must change together; a row
// left out would still compile and leave empty values at the end. Only the first burstCount bursts
// are filled. In a one-burst row the second has a null store, which itemFeedback must not write
// through, so a count of 2 needs both entries. The horn keeps its two bursts in separate members
// so that the second does not replace the first. The other rows share lastParticle, which
// buildSprites first points at the background bubbles; the first such burst takes over the pointer
// while the bubbles stay on as a child of the layer.
const DressupFeedback kDressupFeedback[7] = {
    {"Hair_Sound.mp3",
     "Hair_partical.plist",
     1,
     {{{218, 812}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
    {"Dress_Sound.mp3",
     "dress_change_part.plist",
     1,
     {{{384, 512}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
    {"Necklace_Sound.mp3",
     "star_blue.plist",
     1,
     {{{207, 573}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
    {"Earring_Sound.mp3",
     "star_earring.plist",
     2,
     {{{183, 777}, &Ozi_DressUp::hornParticle1, "hornParticle1"},
      {{162, 812}, &Ozi_DressUp::hornParticle2, "hornParticle2"}}},
    {"Flower_Sound.mp3",
     "Clean_Stars_1.plist",
     1,
     {{{606, 473}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
    {"Shoes_Sound.mp3",
     "Clean_Stars_1.plist",
     1,
     {{{384, 200}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
    {"Flower_Sound.mp3",
     "Clean_Stars_1.plist",
     1,
     {{{390, 618}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
};

// Part numbers are not row indexes, hence the search: 3 gives the tail row at index 4. The result
// points into the constant table, so it stays valid and the caller must not free it.
const DressupCategory* dressupCategoryForSliderPart(int part) {
    for (const DressupCategory& category : kDressupCategories) {
        // Zero marks the untinted rows, necklace, horn and wings; without the test on part, asking
        // for 0 would return the necklace, whose tinted member is null.
        if (part != 0 && category.sliderPart == part) return &category;
    }
    // Reached for 0 and for a number no row carries, such as 5, so the result needs a null test
    // before use.
    return nullptr;
}

}  // namespace dressup
