// The page's half of the asset groups: web/load.js fetches the packs and calls these.
#include "runner/browser/asset_arrivals.h"

#include <emscripten/emscripten.h>

#include "engine/storage/asset_groups.h"

extern "C" {

// Before the game starts: this group's pack is still being fetched.
EMSCRIPTEN_KEEPALIVE void makeover_assets_expected(const char* group) {
    if (group) engine::expectAssetGroup(group);
}

// Its files are in /assets now.
EMSCRIPTEN_KEEPALIVE void makeover_assets_arrived(const char* group) {
    if (group) engine::assetGroupArrived(group);
}

}  // extern "C"

namespace runner {

void showAssetWaitOnThePage() {
    engine::setAssetWaitListener([](bool waiting) {
        EM_ASM({ window.dispatchEvent(new CustomEvent("makeover-assets-wait", {detail : !!$0})); },
               waiting ? 1 : 0);
    });
}

}  // namespace runner
