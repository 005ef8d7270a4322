// The running scene as a JSON tree, in reference-frame units, for scripts to check.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace runner {

// Every node with name, type, texture (sprites), position, scale, rotation, visible, opacity, z,
// hue (hue sprites), box, actions and children. Positions and boxes are divided by the reference
// scale factors (visible width / 768, visible height / 1024), as the scenes multiply by them.
std::string dumpScene(engine::Node& root, engine::Size visibleSize);

}  // namespace runner
