// The root of what is on screen: the scene manager runs one scene at a time.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// Content size = the visible size, anchor (0, 0), at the origin.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

    Scene() = default;

  protected:
    ~Scene() override = default;
};

}  // namespace engine
