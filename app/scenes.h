// The game's scenes by identity: how the shell, the scenes and the program name one.
#pragma once

namespace engine {
class Scene;
}

enum class SceneId { Title, MakeUp, DressUp };

// A new engine scene holding a newly built layer of that scene; null when the layer cannot be
// built. Defined with the scenes, so the shell and the program need no scene header.
engine::Scene* buildScene(SceneId id);
// From now on, each scene whose asset groups are still on their way has the pictures its build
// asks for loaded ahead, a few a frame, once they arrive. Defined with the scenes.
void warmScenesAsTheirAssetsArrive();
