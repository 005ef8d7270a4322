// A platform without a screen or clock of its own: every frame is exactly 1/60 s of virtual time.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/platform/platform.h"
#include "engine/platform/view.h"

namespace engine {

// Implements: view of a given pixel size, virtual clock, synthetic touches and keys, background
// and foreground. Draws only when given a graphics factory (a GL context without a display);
// without one the renderer stays null and frames run without drawing.
class HeadlessPlatform : public Platform {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit HeadlessPlatform(const PlatformOptions& options = {});
    ~HeadlessPlatform() override;  // resets the scene manager and lets go of view and GL

    const char* name() const override { return "headless"; }
    bool launch() override;
    View* view() override { return view_.get(); }
    View* createView(const std::string& title) override;
    void step(int frames) override;
    void advance(double seconds) override;  // rounded to whole frames
    double now() const override { return static_cast<double>(frames_) * kFrameSeconds; }
    std::uint64_t frameCount() const { return frames_; }
    void touch(TouchPhase phase, Vec2 pixels, int id = 0) override;
    void key(KeyCode code, bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;
    bool hasGraphics() const override { return graphics_ != nullptr; }
    GraphicsContext* graphics() const { return graphics_.get(); }

  private:
    PlatformOptions options_;
    RefPtr<View> view_;
    std::unique_ptr<GraphicsContext> graphics_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
