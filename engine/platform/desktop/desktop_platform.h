// The desktop platform: an SDL2 window with a GL ES 2 context, real time at 60 frames a second.
//   window sized to the screen's shape, scaled to fit the display      yes
//   mouse as one finger (left button)                                   yes
//   Escape and Backspace as the back key                                yes
//   minimising / hiding the window as background and foreground        yes
//   closing the window ends the run                                     yes
//   multi-touch, text input, resizing by hand                           no
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/platform/platform.h"
#include "engine/platform/view.h"

namespace engine {

// What the player did, as the platform delivered it (touch points in view pixels, y down).
struct DesktopInput {
    enum class Kind { Touch, BackKey, Background, Foreground } kind;
    TouchPhase phase = TouchPhase::Began;
    Vec2 pixels;
};

class DesktopPlatform : public Platform {
  public:
    // Null, with one log line saying why, when no window or no GL ES 2 context can be had.
    static std::unique_ptr<DesktopPlatform> create(const PlatformOptions& options);
    ~DesktopPlatform() override;

    const char* name() const override { return "desktop"; }
    bool launch() override;
    View* view() override { return view_.get(); }
    View* createView(const std::string& title) override;
    // Each frame: the window's events, one scene-manager frame of the real time gone by, the
    // picture shown; then waits out the rest of its 1/60 s.
    void step(int frames) override;
    void advance(double seconds) override;
    double now() const override;  // seconds since the window opened
    void touch(TouchPhase phase, Vec2 pixels, int id = 0) override;
    void key(KeyCode code, bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;
    bool hasGraphics() const override { return true; }

    bool closed() const { return closed_; }  // the window was closed (or the host asked to end)
    void requestClose() { closed_ = true; }
    std::uint64_t frameCount() const { return frames_; }
    // Hears every input that came from the window, as it is delivered.
    void setInputObserver(std::function<void(const DesktopInput&)> observer);

    struct Window;

  private:
    DesktopPlatform();
    bool init(const PlatformOptions& options);
    void pumpEvents();
    void deliver(const DesktopInput& input);

    std::unique_ptr<Window> window_;
    RefPtr<View> view_;
    std::function<void(const DesktopInput&)> observer_;
    std::uint64_t frames_ = 0;
    std::uint64_t startTicks_ = 0, lastFrameTicks_ = 0;  // SDL performance counter
    std::uint64_t nextFrameTicks_ = 0;                   // when the next frame is due
    bool closed_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
};

}  // namespace engine
