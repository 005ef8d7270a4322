// The home button of both dressing scenes: "home.png" in a menu of its own, over everything.
#pragma once

#include <optional>

#include "engine/scene/menu.h"
#include "scenes/kit/dressing_scene.h"

namespace kit {

inline constexpr const char* kHomePicture = "home.png";  // normal and pressed alike
inline constexpr int kHomeMenuZ = 1000;

// Builds scene.homeItem, offset from its menu at the view's centre (reference frame) and calling
// the scene's HomeMethod, and scene.homeMenu holding it alone. False only when they cannot be
// made at all: a missing picture leaves the button bare (the engine names it).
template <DressingScene S>
bool buildHomeButton(S& scene, engine::Vec2 offset, std::optional<int> tag = {}) {
    scene.homeItem = engine::ImageMenuItem::create(
        kHomePicture, kHomePicture, [&scene](engine::Ref* sender) { scene.HomeMethod(sender); });
    if (!scene.homeItem) return false;
    scene.homeItem->setName("homeItem");
    scene.homeItem->setPosition(scene.ref(offset));
    if (tag) scene.homeItem->setTag(*tag);
    scene.homeItem->setScale(scene.refScaleX, scene.refScaleY);
    scene.homeMenu = engine::Menu::create({scene.homeItem});
    if (!scene.homeMenu) return false;
    scene.homeMenu->setName("homeMenu");
    scene.addChild(scene.homeMenu, kHomeMenuZ);
    return true;
}

}  // namespace kit
