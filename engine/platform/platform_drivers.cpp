// The driver table of the native build: the platforms a desktop machine runs the game on. A
// build without their libraries (the browser's) links a drivers file of its own instead.
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/platform_backend.h"

namespace engine {

namespace {
constexpr PlatformDriver kDrivers[] = {
    {"headless", &createHeadlessBackend},
    {"desktop", &createDesktopBackend},
};
}  // namespace

std::span<const PlatformDriver> platformDrivers() {
    return kDrivers;
}

}  // namespace engine
