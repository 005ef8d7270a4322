// The driver table of the native build: the platforms a desktop machine runs the game on.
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
