// The driver table of the browser build: the page to play on, and headless for scripted runs in
// a page (drawing with its WebGL).
#include "engine/platform/browser/browser_platform.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/platform_backend.h"

namespace engine {

namespace {
constexpr PlatformDriver kDrivers[] = {
    {"headless", &createHeadlessBackend},
    {"browser", &createBrowserBackend},
};
}  // namespace

std::span<const PlatformDriver> platformDrivers() {
    return kDrivers;
}

}  // namespace engine
