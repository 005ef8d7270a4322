// createPlatform over whichever driver table the build links: one chooser for every build.
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_backend.h"

namespace engine {

std::unique_ptr<Platform> createPlatform(std::string_view name, const PlatformOptions& options) {
    for (const PlatformDriver& driver : platformDrivers()) {
        if (name != driver.name) continue;
        std::unique_ptr<PlatformBackend> backend = driver.create(options);
        if (!backend) return nullptr;
        return std::make_unique<Platform>(std::move(backend), options);
    }
    ENGINE_WARN("no platform called \"%.*s\"", static_cast<int>(name.size()), name.data());
    return nullptr;
}

}  // namespace engine
