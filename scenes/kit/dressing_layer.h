// The layer both dressing scenes are: laid out in the reference frame, with a home button.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/layer.h"

// What the dressing scenes' members point at.
namespace engine {
class ImageMenuItem;
class Menu;
class ParticleSystem;
class Ref;
class Scene;
class Slider;
class Sprite;
}  // namespace engine
class SpriteWithHue;

namespace kit {

// Item bursts fly in front of the character, the panel and the slider, behind the home menu.
inline constexpr int kBurstZ = 100;

// The first members of both dressing scenes, in the game's order, and the reading of the view
// they are laid out by. Adds no virtual operation: the scenes override the layer's own.
class DressingLayer : public engine::Layer {
  public:
    engine::Vec2 touchPoint;   // latest touch, layer units
    engine::Size visibleSize;  // design units, read once while building
    float refScaleX = 0;       // visible width / 768
    float refScaleY = 0;       // visible height / 1024
    engine::ImageMenuItem* homeItem = nullptr;
    engine::Menu* homeMenu = nullptr;

    // A reference-frame point in the layer's units.
    engine::Vec2 ref(engine::Vec2 reference) const {
        return {reference.x * refScaleX, reference.y * refScaleY};
    }

  protected:
    // Reads the view's visible size and the reference-frame factors from it.
    void readVisibleSize();
};

}  // namespace kit
