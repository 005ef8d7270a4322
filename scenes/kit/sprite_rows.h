// Placing a scene's sprites from a table: one row a sprite, built and added in the table's order.
#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/sprite.h"
#include "scenes/kit/category_nodes.h"
#include "scenes/kit/dressing_scene.h"
#include "sprites/sprite_with_hue.h"

namespace kit {

inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;

// What a row builds: a sprite of the scene's own, or a category's part or button, whose looks
// stand in the category's row and whose place in the build is the row's.
enum class RowBuilds : std::uint8_t { Own, CategoryPart, CategoryButton };

// One sprite of a build. Rows are added in order, and among equal z-orders the later is drawn on
// top, so the order of a table is part of the layout.
template <class S>
struct SpriteRow {
    engine::Sprite* S::*plain;  // for its own sprite exactly one of plain and tinted is set
    SpriteWithHue* S::*tinted;
    const char* name;  // the node's name: the member's
    const char* file;
    engine::Vec2 position;  // reference frame
    int z;
    bool visible = true;
    std::uint8_t opacity = 255;  // 0-255
    engine::Vec2 anchor{0.5f, 0.5f};
    float scale = 1;  // times refScale on both axes
    RowBuilds builds = RowBuilds::Own;
    int category = 0;  // index into the scene's categories, for a category's node

    // The part of the character of category `index`, here in the order.
    static constexpr SpriteRow partOf(int index) {
        SpriteRow row{};
        row.builds = RowBuilds::CategoryPart;
        row.category = index;
        return row;
    }
    // The button of category `index`, here in the order.
    static constexpr SpriteRow buttonOf(int index) {
        SpriteRow row{};
        row.builds = RowBuilds::CategoryButton;
        row.category = index;
        return row;
    }
};

// Whether a layering places each of a scene's `count` categories' parts exactly once.
template <class S, std::size_t N>
constexpr bool placesEachPartOnce(const SpriteRow<S> (&rows)[N], int count) {
    for (int index = 0; index < count; ++index) {
        int seen = 0;
        for (const SpriteRow<S>& row : rows) {
            seen += row.builds == RowBuilds::CategoryPart && row.category == index ? 1 : 0;
        }
        if (seen != 1) return false;
    }
    return true;
}

// The sprite of a row, created into its member or its category's nodes; null when the picture
// cannot be loaded.
template <DressingScene S>
engine::Sprite* createRowSprite(S& scene, const SpriteRow<S>& row) {
    if (row.builds == RowBuilds::Own) {
        if (!row.tinted) return scene.*row.plain = engine::Sprite::create(row.file);
        return scene.*row.tinted = SpriteWithHue::create(row.file);
    }
    auto& nodes = scene.categories[row.category];
    if (row.builds == RowBuilds::CategoryButton) {
        return nodes.button = engine::Sprite::create(nodes.row->button.picture);
    }
    const PartLook& part = nodes.row->part;
    if (part.hue) return nodes.part = nodes.hue = SpriteWithHue::create(part.picture);
    return nodes.part = engine::Sprite::create(part.picture);
}

// What a row puts down: its own fields, or its category's looks with the defaults.
template <DressingScene S>
SpriteRow<S> lookOf(const S& scene, const SpriteRow<S>& row) {
    if (row.builds == RowBuilds::Own) return row;
    const auto* category = scene.categories[row.category].row;
    if (row.builds == RowBuilds::CategoryButton) {
        const ButtonLook& button = category->button;
        return {nullptr, nullptr, button.name, button.picture, button.place, kCategoryButtonZ};
    }
    const PartLook& part = category->part;
    return {nullptr, nullptr, part.name, part.picture, part.place, part.z, part.shown};
}

// Creates the row's sprite, places, scales and adds it. Null when the picture cannot be loaded
// (the engine has said which one and why); nothing is added then.
template <DressingScene S>
engine::Sprite* placeSprite(S& scene, const SpriteRow<S>& row) {
    engine::Sprite* sprite = createRowSprite(scene, row);
    if (!sprite) return nullptr;
    const SpriteRow<S> look = lookOf(scene, row);
    sprite->setName(look.name);
    sprite->setPosition(scene.ref(look.position));
    sprite->setAnchor(look.anchor);
    sprite->setScale(look.scale * scene.refScaleX, look.scale * scene.refScaleY);
    sprite->setVisible(look.visible);
    sprite->setOpacity(look.opacity);
    scene.addChild(sprite, look.z);
    return sprite;
}

// Places the categories' buttons (indices into the scene's categories) in that order; false at
// the first picture that cannot be loaded.
template <DressingScene S>
bool placeButtons(S& scene, std::span<const int> order) {
    for (int index : order) {
        if (!placeSprite(scene, SpriteRow<S>::buttonOf(index))) return false;
    }
    return true;
}

}  // namespace kit
