// The contract every platform backend fulfils, and the driver table entry that makes one by name.
#pragma once

#include <memory>
#include <span>

#include "engine/core/math.h"
#include "engine/platform/application.h"

namespace engine {

class FrameClock;
class GraphicsContext;
class Platform;
struct PlatformOptions;

// What differs between the places the game runs; the protocol itself is Platform's.
class PlatformBackend {
  public:
    virtual ~PlatformBackend() = default;
    virtual const char* name() const = 0;
    // The surface in pixels: before launch as asked for, after it as the GL context drew it.
    virtual Size viewPixels() const = 0;
    // The GL context for the surface, made current, at launch; null when none can be had.
    virtual std::unique_ptr<GraphicsContext> createGraphics(
        const SurfaceAttributes& attributes) = 0;
    // False: without a GL context the launch fails; true: frames run undrawn.
    virtual bool runsWithoutGraphics() const { return false; }
    // Delivers what arrived since the last frame through the platform's touch(), key(),
    // enterBackground(), enterForeground() and requestEnd(). Called at the start of each frame.
    virtual void pumpEvents(Platform& platform) = 0;
    // How game time goes by on this backend.
    virtual FrameClock& clock() = 0;
};

struct PlatformDriver {
    const char* name;
    // Null, with one log line saying why, when the backend cannot start here.
    std::unique_ptr<PlatformBackend> (*create)(const PlatformOptions& options);
};

// The backends this build can run on, which createPlatform chooses from by name. Each build
// supplies its own table in its drivers file (engine/platform/platform_drivers.cpp natively,
// engine/platform/browser/browser_drivers.cpp in the browser).
std::span<const PlatformDriver> platformDrivers();

}  // namespace engine
