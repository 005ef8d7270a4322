// The fade from one scene to the next.
#include "scenes/kit/handover.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace kit {

void handOverTo(SceneId to) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    // The new scene is built while the old one still runs, so a null result leaves nothing to
    // undo.
    if (engine::Scene* next = buildScene(to)) {
        manager.replaceScene(next, kFadeSeconds);
        return;
    }
    // The target's name comes from the scene table, so it can be logged although no such scene was
    // built.
    engine::logLine(engine::LogPriority::Warn, "makeover",
                    "%s cannot be built; the player stays on %s", layerName(to),
                    engine::SceneManager::sceneName(manager.runningScene()).c_str());
}

}  // namespace kit
