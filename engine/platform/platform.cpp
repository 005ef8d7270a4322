// The platform driver table and the current platform.
#include "engine/platform/platform.h"

#include "engine/core/log.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/headless/headless_platform.h"

namespace engine {

namespace {
Platform* gCurrent = nullptr;

std::unique_ptr<Platform> createHeadless(const PlatformOptions& options) {
    return std::make_unique<HeadlessPlatform>(options);
}

std::unique_ptr<Platform> createDesktop(const PlatformOptions& options) {
    return DesktopPlatform::create(options);
}

constexpr PlatformDriver kDrivers[] = {
    {"headless", &createHeadless},
    {"desktop", &createDesktop},
};
}  // namespace

Platform::Platform() : previous_(gCurrent) {
    gCurrent = this;
}

Platform::~Platform() {
    if (gCurrent == this) gCurrent = previous_;
}

Platform* Platform::current() {
    return gCurrent;
}

std::span<const PlatformDriver> platformDrivers() {
    return kDrivers;
}

std::unique_ptr<Platform> createPlatform(std::string_view name, const PlatformOptions& options) {
    for (const PlatformDriver& driver : kDrivers) {
        if (name == driver.name) return driver.create(options);
    }
    ENGINE_WARN("no platform called \"%.*s\"", static_cast<int>(name.size()), name.data());
    return nullptr;
}

}  // namespace engine
