// The dress-up categories, one row each: button, thumbnails, part of the character, slider part
// and the feedback of an item.
#include "scenes/dressup/dressup_tables.h"

namespace dressup {

// Hair, dress, necklace, horn, tail, shoes, wings: the order of CategoryIndex, which the
// declaration holds the table to. The second page of buttons waits left of the view until the first
// page switch parks it properly.
// clang-format off
constexpr DressupCategory kDressupCategories[] = {
    {
        .code = 1,
        .sliderPart = 1,
        .button = {"hairButton", "ozi_hair_btn.png", {174, 60}},
        .buttonPage = 1,
        .pagePlace = {174, 60},
        .thumbName = "hairThumbs",
        .thumbPattern = "ozi_hair_thumb_%d.png",
        .part = {"hairSprite", "ozi_dressup_hair_13.png", kItems, 4, kit::kShown, kit::kHuePart},
        .itemPattern = "ozi_dressup_hair_%d.png",
        .feedback = {"Hair_Sound.mp3", "Hair_partical.plist", 1,
                     {{{218, 812}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
        .onItem = &Ozi_DressUp::Particalhair,
    },
    {
        .code = 2,
        .sliderPart = 2,
        .button = {"dressButton", "ozi_dress_btn.png", {314, 60}},
        .buttonPage = 1,
        .pagePlace = {314, 60},
        .thumbName = "dressThumbs",
        .thumbPattern = "ozi_dress_thumb_%d.png",
        .part = {"dressSprite", "ozi_dressup_dress_1.png", kItems, 4, kit::kHidden, kit::kHuePart},
        .itemPattern = "ozi_dressup_dress_%d.png",
        .feedback = {"Dress_Sound.mp3", "dress_change_part.plist", 1,
                     {{{384, 512}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
        .onItem = &Ozi_DressUp::Particaldress,
    },
    {
        .code = 3,
        .sliderPart = 0,
        .button = {"necklaceButton", "ozi_necklace_btn.png", {454, 60}},
        .buttonPage = 1,
        .pagePlace = {454, 60},
        .thumbName = "necklaceThumbs",
        .thumbPattern = "ozi_necklace_thumb_%d.png",
        .part = {"necklaceSprite", "ozi_dressup_necklace_1.png", kItems, 4, kit::kHidden,
                 kit::kPlainPart},
        .itemPattern = "ozi_dressup_necklace_%d.png",
        .feedback = {"Necklace_Sound.mp3", "star_blue.plist", 1,
                     {{{207, 573}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
        .onItem = &Ozi_DressUp::ParticalNeckless,
    },
    {
        .code = 4,
        .sliderPart = 0,
        .button = {"hornButton", "ozi_horn_btn.png", {594, 60}},
        .buttonPage = 1,
        .pagePlace = {594, 60},
        .thumbName = "hornThumbs",
        .thumbPattern = "ozi_horn_thumb_%d.png",
        .part = {"hornSprite", "ozi_dressup_horn_1.png", kItems, 6, kit::kShown, kit::kPlainPart},
        .itemPattern = "ozi_dressup_horn_%d.png",
        .feedback = {"Earring_Sound.mp3", "star_earring.plist", 2,
                     {{{183, 777}, &Ozi_DressUp::hornParticle1, "hornParticle1"},
                      {{162, 812}, &Ozi_DressUp::hornParticle2, "hornParticle2"}}},
        .onItem = &Ozi_DressUp::Particalearring,
    },
    {
        .code = 6,
        .sliderPart = 3,
        .button = {"tailButton", "ozi_tail_btn.png", {-534, 60}},
        .buttonPage = 2,
        .pagePlace = {234, 60},
        .thumbName = "tailThumbs",
        .thumbPattern = "ozi_tail_thumb_%d.png",
        // The tail's pictures have always carried this name; it hangs behind the body.
        .part = {"tailSprite", "ozi_dressip_tail_1.png", kItems, 0, kit::kShown, kit::kHuePart},
        .itemPattern = "ozi_dressip_tail_%d.png",
        .feedback = {"Flower_Sound.mp3", "Clean_Stars_1.plist", 1,
                     {{{606, 473}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
        .onItem = &Ozi_DressUp::Particalbreclet,
    },
    {
        .code = 8,
        .sliderPart = 4,
        .button = {"shoesButton", "ozi_shoes_btn.png", {-134, 60}},
        .buttonPage = 2,
        .pagePlace = {534, 60},
        .thumbName = "shoesThumbs",
        .thumbPattern = "ozi_shoes_thumb_%d.png",
        .part = {"shoesSprite", "ozi_dressup_shoes_1.png", kItems, 4, kit::kHidden, kit::kHuePart},
        .itemPattern = "ozi_dressup_shoes_%d.png",
        .feedback = {"Shoes_Sound.mp3", "Clean_Stars_1.plist", 1,
                     {{{384, 200}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
        .onItem = &Ozi_DressUp::ParticalShoe,
    },
    {
        .code = 9,
        .sliderPart = 0,
        .button = {"wingsButton", "ozi_wings_btn.png", {-384, 60}},
        .buttonPage = 2,
        .pagePlace = {384, 60},
        .thumbName = "wingsThumbs",
        .thumbPattern = "ozi_wings_thumb_%d.png",
        // A hue sprite like the others, but the slider never reaches the wings.
        .part = {"wingsSprite", "ozi_dressup_wings_1.png", kItems, 4, kit::kHidden, kit::kHuePart},
        .itemPattern = "ozi_dressup_wings_%d.png",
        .feedback = {"Flower_Sound.mp3", "Clean_Stars_1.plist", 1,
                     {{{390, 618}, &Ozi_DressUp::lastParticle, "lastParticle"}}},
        .onItem = &Ozi_DressUp::ParticalHand,
    },
};
// clang-format on

static_assert(kit::everyRowWritten(kDressupCategories), "a row for each CategoryIndex");

}  // namespace dressup
