// The platform a run is on: it owns the loop, the view, the GL context and feeds the input.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/touch.h"
#include "engine/platform/application.h"

namespace engine {

class Renderer;
class View;

// A GL context with its renderer, as a platform holds it; made current when created.
class GraphicsContext {
  public:
    virtual ~GraphicsContext() = default;
    virtual Renderer* renderer() = 0;
    virtual bool makeCurrent() = 0;
    virtual void present() {}  // after a frame was drawn
};

// Makes the GL context for a surface of the given pixels; null when there is none to be had.
using GraphicsFactory = std::function<std::unique_ptr<GraphicsContext>(
    int pixelWidth, int pixelHeight, const SurfaceAttributes& attributes)>;

struct PlatformOptions {
    int pixelWidth = 768, pixelHeight = 1024;  // the screen, pixels
    std::string title = "makeover";
    GraphicsFactory graphics;  // none: nothing is drawn
};

// What every platform does. Touches are in view pixels, y down.
class Platform {
  public:
    virtual ~Platform();
    virtual const char* name() const = 0;

    // Asks the application for its surface, makes the view and the GL context, hands them to the
    // scene manager and calls launchFinished(); returns its result (false without an application).
    virtual bool launch() = 0;
    virtual View* view() = 0;
    virtual View* createView(const std::string& title) = 0;
    virtual void step(int frames) = 0;  // runs this many frames
    virtual void advance(double seconds) = 0;
    virtual double now() const = 0;  // seconds since the platform started
    virtual void touch(TouchPhase phase, Vec2 pixels, int id = 0) = 0;
    virtual void key(KeyCode code, bool pressed) = 0;
    virtual void enterBackground() = 0;  // the application's enteredBackground()
    virtual void enterForeground() = 0;
    virtual bool hasGraphics() const = 0;

    static Platform* current();  // the most recently made platform still alive

  protected:
    Platform();

  private:
    Platform* previous_ = nullptr;
};

// The driver table: platforms by name ("headless", "desktop").
struct PlatformDriver {
    const char* name;
    std::unique_ptr<Platform> (*create)(const PlatformOptions& options);
};
std::span<const PlatformDriver> platformDrivers();
// Null, with one log line, for a name no driver has.
std::unique_ptr<Platform> createPlatform(std::string_view name, const PlatformOptions& options);

}  // namespace engine
