// Placing a scene's sprites from a table: one row a sprite, built and added in the table's order.
#pragma once

#include <cstdint>

#include "engine/scene/sprite.h"
#include "scenes/kit/dressing_scene.h"
#include "sprites/sprite_with_hue.h"

namespace kit {

inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;

// One sprite of a build. Rows are added in order, and among equal z-orders the later is drawn on
// top, so the order of a table is part of the layout.
template <class S>
struct SpriteRow {
    engine::Sprite* S::*plain;  // exactly one of plain and tinted is set
    SpriteWithHue* S::*tinted;
    const char* name;  // the node's name: the member's
    const char* file;
    engine::Vec2 position;  // reference frame
    int z;
    bool visible = true;
    std::uint8_t opacity = 255;  // 0-255
    engine::Vec2 anchor{0.5f, 0.5f};
    float scale = 1;  // times refScale on both axes
};

// Creates the row's sprite into its member, places, scales and adds it. Null when the picture
// cannot be loaded (the engine has said which one and why); nothing is added then.
template <DressingScene S>
engine::Sprite* placeSprite(S& scene, const SpriteRow<S>& row) {
    engine::Sprite* sprite;
    if (row.tinted) {
        SpriteWithHue* hue = SpriteWithHue::create(row.file);
        scene.*row.tinted = hue;
        sprite = hue;
    } else {
        sprite = engine::Sprite::create(row.file);
        scene.*row.plain = sprite;
    }
    if (!sprite) return nullptr;
    sprite->setName(row.name);
    sprite->setPosition(scene.ref(row.position));
    sprite->setAnchor(row.anchor);
    sprite->setScale(row.scale * scene.refScaleX, row.scale * scene.refScaleY);
    sprite->setVisible(row.visible);
    sprite->setOpacity(row.opacity);
    scene.addChild(sprite, row.z);
    return sprite;
}

}  // namespace kit
