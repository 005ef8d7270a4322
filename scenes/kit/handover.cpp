// The scenes by identity, and the fade from one to the next.
#include "scenes/kit/handover.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/makeup/ozi_makeup.h"
#include "scenes/title/hello_world.h"

namespace {

struct SceneEntry {
    SceneId id;
    const char* layer;  // the class of the scene's layer
    engine::Scene* (*create)();
};

constexpr SceneEntry kScenes[] = {
    {SceneId::Title, "HelloWorld", HelloWorld::createScene},
    {SceneId::MakeUp, "Ozi_MakeUp", Ozi_MakeUp::createScene},
    {SceneId::DressUp, "Ozi_DressUp", Ozi_DressUp::createScene},
};

const SceneEntry& entryFor(SceneId id) {
    for (const SceneEntry& entry : kScenes) {
        if (entry.id == id) return entry;
    }
    return kScenes[0];
}

}  // namespace

engine::Scene* buildScene(SceneId id) {
    return entryFor(id).create();
}

namespace kit {

void handOverTo(SceneId to) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    if (engine::Scene* next = buildScene(to)) {
        manager.replaceScene(next, kFadeSeconds);
        return;
    }
    engine::logLine(engine::LogPriority::Warn, "makeover",
                    "%s cannot be built; the player stays on %s", entryFor(to).layer,
                    engine::SceneManager::sceneName(manager.runningScene()).c_str());
}

}  // namespace kit
