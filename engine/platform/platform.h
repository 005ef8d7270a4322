// The platform a run is on: the protocol every backend shares (launch, input, background and
// foreground, frames) over one backend that supplies the surface, the events and the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/touch.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"
#include "engine/scene/view.h"

namespace engine {

class PlatformBackend;
class Renderer;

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
    GraphicsFactory graphics;  // headless only; none: nothing is drawn
};

// One input as the platform delivered it to the game (touch points in view pixels, y down).
struct PlatformInput {
    enum class Kind { Touch, Key, Background, Foreground };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;  // Touch
    Vec2 pixels;                           // Touch
    int id = 0;                            // Touch
    KeyCode key = KeyCode::Unknown;        // Key
    bool pressed = false;                  // Key
};
using InputObserver = std::function<void(const PlatformInput&)>;

// The same protocol on every backend. Touches and keys reach the event dispatcher while the app
// is in the foreground; a background or foreground that repeats the state the app is in is
// ignored; going to the background ends the touches still held, as a phone's system does. A
// frame is the backend's events, one scene-manager frame of the clock's time, the picture shown.
class Platform {
  public:
    // Gives the scene manager the view at once, so scenes may be built before launch.
    Platform(std::unique_ptr<PlatformBackend> backend, const PlatformOptions& options);
    // Resets the scene manager, then lets go of the GL context, the view and the backend.
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const char* name() const;  // the backend's: "headless", "desktop"

    // Asks the application for its surface, makes the GL context, hands view and renderer to the
    // scene manager and calls launchFinished(); returns its result (false without an application,
    // or without the GL context a backend cannot run without).
    bool launch();
    View* view() const { return view_.get(); }
    GraphicsContext* graphics() const { return graphics_.get(); }
    bool hasGraphics() const { return graphics_ != nullptr; }

    // ---- frames ------------------------------------------------------------------------------
    // One frame now; false (and nothing run) once the game has ended. A backend whose loop is
    // driven from outside (an animation-frame callback) calls this once per callback.
    bool frame();
    void step(int frames);         // this many frames, fewer if the game ends meanwhile
    void advance(double seconds);  // rounded to whole frames
    double now() const;            // seconds since the platform started, by its clock
    std::uint64_t frameCount() const { return frames_; }

    // ---- input and lifecycle -----------------------------------------------------------------
    void touch(TouchPhase phase, Vec2 pixels, int id = 0);
    void key(KeyCode code, bool pressed);
    void enterBackground();  // the application's enteredBackground()
    void enterForeground();  // the application's enteredForeground()
    bool inBackground() const { return inBackground_; }
    // Hears every input and lifecycle change as it is delivered to the game.
    void setInputObserver(InputObserver observer) { observer_ = std::move(observer); }

    // ---- the end of the game -----------------------------------------------------------------
    void requestEnd() { ended_ = true; }   // the window closed, or the host ended the game
    bool ended() const { return ended_; }  // no frame runs after it

    static Platform* current();  // the most recently made platform still alive

  private:
    struct HeldTouch {
        int id;
        Vec2 pixels;
    };
    void notify(const PlatformInput& input);
    void notify(PlatformInput::Kind kind);  // a lifecycle change
    void holdTouch(TouchPhase phase, int id, Vec2 pixels);

    std::unique_ptr<PlatformBackend> backend_;
    RefPtr<View> view_;
    std::unique_ptr<GraphicsContext> graphics_;
    InputObserver observer_;
    std::vector<HeldTouch> held_;
    std::uint64_t frames_ = 0;
    bool inBackground_ = false;
    bool ended_ = false;
    Platform* previous_ = nullptr;
    View* previousScreen_ = nullptr;
};

// A platform on the backend of that name in the build's driver table ("headless", "desktop";
// platformDrivers()); null, with one log line saying why, for a name no driver has or a backend
// that cannot start.
std::unique_ptr<Platform> createPlatform(std::string_view name, const PlatformOptions& options);

}  // namespace engine
