// In a browser: the writable folder lives in the page's storage (IndexedDB), which is written
// only when asked; keep_file.js asks, and says here when the browser would not keep it.
#include "engine/storage/keep_file.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

extern "C" {
// keep_file.js: stores the folders kept in the page's storage, if `path` is in one.
void makeover_keep_replaced_file(const char* path);
}

namespace engine {

void keepReplacedFile(const std::string& path) {
    makeover_keep_replaced_file(path.c_str());
}

}  // namespace engine

// keep_file.js, when the browser refused to store the folder: the game plays on with
// what it has, and the next write tries again.
extern "C" EMSCRIPTEN_KEEPALIVE void makeover_storage_failed(const char* why) {
    ENGINE_WARN("storage: the game's folder could not be kept in this browser (%s); play goes on",
                why ? why : "no reason given");
}
