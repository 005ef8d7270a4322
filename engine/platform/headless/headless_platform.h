// A platform without a screen or clock of its own: every frame is exactly 1/60 s of virtual time.
//   view of a given pixel size                                          yes
//   virtual clock, 1/60 s a frame                                       yes
//   touches and keys from the caller (scripts, tests, the monkey)       yes
//   drawing, through a graphics factory (a GL context without display)  when given one
//   events of its own                                                   none
#pragma once

#include <memory>

#include "engine/platform/frame_clock.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_backend.h"

namespace engine {

// Without a graphics factory, or when it fails, the renderer stays null and frames run undrawn.
class HeadlessBackend : public PlatformBackend {
  public:
    explicit HeadlessBackend(const PlatformOptions& options);

    const char* name() const override { return "headless"; }
    Size viewPixels() const override { return pixels_; }
    std::unique_ptr<GraphicsContext> createGraphics(const SurfaceAttributes& attributes) override;
    bool runsWithoutGraphics() const override { return true; }
    void pumpEvents(Platform&) override {}
    FrameClock& clock() override { return clock_; }

  private:
    Size pixels_;
    GraphicsFactory graphics_;
    VirtualClock clock_;
};

std::unique_ptr<PlatformBackend> createHeadlessBackend(const PlatformOptions& options);

// The platform on the headless backend, as tests and headless runs make it.
class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(const PlatformOptions& options = {});
};

}  // namespace engine
