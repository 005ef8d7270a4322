// The game's scenes by identity: how each is built and what a visitor sees of it.
#include "app/globals.h"
#include "app/scene_facade.h"
#include "app/scenes.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/asset_groups.h"
#include "scenes/dressup/dressup_facade.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/kit/handover.h"
#include "scenes/kit/thumb_panel.h"
#include "scenes/makeup/makeup_facade.h"
#include "scenes/makeup/ozi_makeup.h"
#include "scenes/title/hello_world.h"
#include "scenes/title/title_facade.h"

namespace {

// The asset groups a scene is built from, as the site packs them: an asset two scenes use goes
// with the first, so each scene needs the groups before its own. The showcase is the dress-up
// scene's last part, reached with no scene change, so the dress-up scene needs its group too.
constexpr const char* kTitleAssets[] = {"title"};
constexpr const char* kMakeUpAssets[] = {"title", "makeup"};
constexpr const char* kDressUpAssets[] = {"title", "makeup", "dressup", "showcase"};

struct SceneEntry {
    SceneId id;
    engine::Scene* (*create)();
    const SceneFacade& (*facade)();
    std::span<const char* const> assets;
    std::vector<std::string> (*pictures)();  // what its build asks for; null for the title
};

constexpr SceneEntry kScenes[] = {
    {SceneId::Title, HelloWorld::createScene, titleFacade, kTitleAssets, nullptr},
    {SceneId::MakeUp, Ozi_MakeUp::createScene, makeupFacade, kMakeUpAssets,
     Ozi_MakeUp::buildPictures},
    {SceneId::DressUp, Ozi_DressUp::createScene, dressupFacade, kDressUpAssets,
     Ozi_DressUp::buildPictures},
};

// Searches by identity, not by the enum's numeric value; an identity without a row gets the
// title's entry, so the returned reference is valid for any input.
const SceneEntry& entryFor(SceneId id) {
    for (const SceneEntry& entry : kScenes) {
        if (entry.id == id) return entry;
    }
    return kScenes[0];
}

constexpr int kSoundSwitch[] = {0, 1};

}  // namespace

// Each call runs the scene's createScene again, and its null on failure passes straight to the
// caller.
engine::Scene* buildScene(SceneId id) {
    return entryFor(id).create();
}

// In the order a child reaches the scenes, so the next one is warmed first.
void warmScenesAsTheirAssetsArrive() {
    for (const SceneEntry& entry : kScenes) {
        if (entry.pictures)
            engine::TextureCache::instance().warmOnArrival(entry.assets, entry.pictures);
    }
}

std::span<const SceneFacade* const> gameSceneFacades() {
    static const SceneFacade* const facades[] = {&kScenes[0].facade(), &kScenes[1].facade(),
                                                 &kScenes[2].facade()};
    return facades;
}

// The make-up scene writes the item numbers and hues; only the title's toggle writes MUSIC.
void checkSharedState(StateCheck& c) {
    c.oneOf("MUSIC", MUSIC, kSoundSwitch);
    // Item numbers run from 1 to 15, so the lower bound of 0 admits a value that names no item.
    c.range("OZI_BRIDGE_EYES", OZI_BRIDGE_EYES, 0, kit::kItemsPerCategory);
    c.range("OZI_BRIDGE_EYESHADOW", OZI_BRIDGE_EYESHADOW, 0, kit::kItemsPerCategory);
    c.range("OZI_BRIDGE_EYELASH", OZI_BRIDGE_EYELASH, 0, kit::kItemsPerCategory);
    c.range("OZI_BRIDGE_BLUZER", OZI_BRIDGE_BLUZER, 0, kit::kItemsPerCategory);
    c.finite("Ozi_Eye_Color", Ozi_Eye_Color);
    c.finite("Ozi_Eyeshadow_Color", Ozi_Eyeshadow_Color);
    c.finite("Ozi_Blush_Color", Ozi_Blush_Color);
}

namespace kit {

const char* layerName(SceneId id) {
    return entryFor(id).facade().name();
}

bool sceneAssetsIn(SceneId id) {
    for (const char* group : entryFor(id).assets) {
        if (!engine::assetGroupIn(group)) return false;
    }
    return true;
}

}  // namespace kit
