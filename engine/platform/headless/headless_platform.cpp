// The headless backend: the surface as asked for and a GL context only through its factory.
#include "engine/platform/headless/headless_platform.h"

#include "engine/core/log.h"

namespace engine {

// Holds on to the requested size and the graphics factory until Platform::launch() calls
// createGraphics(), which hands both the size and the attributes to the factory; the size stays as
// constructed.
HeadlessBackend::HeadlessBackend(const PlatformOptions& options)
    : pixels_(static_cast<float>(options.pixelWidth), static_cast<float>(options.pixelHeight)),
      graphics_(options.graphics) {}

std::unique_ptr<GraphicsContext> HeadlessBackend::createGraphics(
    const SurfaceAttributes& attributes) {
    // An empty factory means undrawn frames were chosen, so it passes silently; only a factory
    // that returned null is logged below.
    if (!graphics_) return nullptr;
    auto graphics =
        graphics_(static_cast<int>(pixels_.width), static_cast<int>(pixels_.height), attributes);
    if (!graphics) ENGINE_WARN("no GL context: frames run without drawing");
    return graphics;
}

std::unique_ptr<PlatformBackend> createHeadlessBackend(const PlatformOptions& options) {
    return std::make_unique<HeadlessBackend>(options);
}

HeadlessPlatform::HeadlessPlatform(const PlatformOptions& options)
    : Platform(createHeadlessBackend(options), options) {}

}  // namespace engine
