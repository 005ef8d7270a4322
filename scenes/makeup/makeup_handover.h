// Where the make-up scene hands over once the make-up is done.
#pragma once

namespace engine {
class Scene;
}

// The dress-up scene, newly built.
engine::Scene* createDressUpScene();
