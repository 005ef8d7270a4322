// What the kit asks of a dressing scene: the members both dressing scenes share by name.
#pragma once

#include <concepts>

#include "scenes/kit/dressing_layer.h"

namespace kit {

// The make-up and the dress-up scene: a dressing layer with its categories' nodes, a thumbnail
// panel and a hue slider under the same member names, and the handlers the kit's controls call.
template <class S>
concept DressingScene = std::derived_from<S, DressingLayer> && requires(S& s, engine::Slider* sl) {
    { s.categories[0].thumbs[1] } -> std::convertible_to<engine::Sprite*>;
    { s.thumbPage } -> std::convertible_to<int>;
    { s.openCategory } -> std::convertible_to<int>;
    { s.sideDeskSprite } -> std::convertible_to<engine::Sprite*>;
    { s.thumbUpArrow } -> std::convertible_to<engine::Sprite*>;
    { s.thumbDownArrow } -> std::convertible_to<engine::Sprite*>;
    { s.hueSlider } -> std::convertible_to<engine::Slider*>;
    s.valueChanged(sl);
    s.HomeMethod(sl);
};

}  // namespace kit
