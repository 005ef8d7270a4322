// The character's blink in both dressing scenes: the closed lids over the open eyes for a moment.
#pragma once

#include <initializer_list>

#include "engine/scene/node.h"

namespace kit {

// The eyeshadow lies under the whites of the open eyes and is lifted over the closed lids, as the
// newest node of its z-order, while they are shut.
inline constexpr int kEyeshadowUnderWhites = 1;
inline constexpr int kEyeshadowOverLids = 2;

// Shuts the eyes: the eyeshadow over the lids, the open-eye parts hidden, the lids shown. The
// eyeshadow keeps its own visibility (a hidden one stays hidden).
void shutEyes(engine::Node* eyeshadow, engine::Node* lids,
              std::initializer_list<engine::Node*> open);
// Opens them again: the eyeshadow back under the whites, the open-eye parts shown, the lids hidden.
void openEyes(engine::Node* eyeshadow, engine::Node* lids,
              std::initializer_list<engine::Node*> open);

}  // namespace kit
