// The fade from one scene to the next, after the next scene's assets are in.
#include "scenes/kit/handover.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/schedule/scheduler.h"
#include "engine/storage/asset_groups.h"

namespace kit {

namespace {

// Each hand-over that has to wait takes a new number; only the latest one's check goes on.
std::uint64_t gLatestWait = 0;
bool gWaitShown = false;

void stopShowingWait() {
    if (!gWaitShown) return;
    gWaitShown = false;
    engine::showAssetWait(false);
}

// Looks again every frame, on the running scene's clock: a scene replaced meanwhile takes its
// check with it, and the app in the background checks nothing.
void checkNextFrame(SceneId to, std::uint64_t wait) {
    engine::Scene* running = engine::SceneManager::instance().runningScene();
    engine::Scheduler::instance().after(running, 0, [to, wait](float) {
        if (wait != gLatestWait) return;
        if (sceneAssetsIn(to)) {
            handOverTo(to);
        } else {
            checkNextFrame(to, wait);
        }
    });
}

}  // namespace

void handOverTo(SceneId to) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    const std::uint64_t wait = ++gLatestWait;
    if (!sceneAssetsIn(to) && manager.runningScene()) {
        if (!gWaitShown) {
            engine::logLine(engine::LogPriority::Info, "makeover",
                            "%s waits for its pictures and sounds to come in", layerName(to));
            gWaitShown = true;
            engine::showAssetWait(true);
        }
        checkNextFrame(to, wait);
        return;
    }
    stopShowingWait();
    if (engine::Scene* next = buildScene(to)) {
        manager.replaceScene(next, kFadeSeconds);
        return;
    }
    engine::logLine(engine::LogPriority::Warn, "makeover",
                    "%s cannot be built; the player stays on %s", layerName(to),
                    engine::SceneManager::sceneName(manager.runningScene()).c_str());
}

}  // namespace kit
