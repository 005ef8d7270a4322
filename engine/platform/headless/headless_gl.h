// The headless platform's GL ES 2 context: EGL without a display, drawing into an offscreen FBO.
#pragma once

#include <memory>

#include "engine/platform/platform.h"
#include "engine/render/colour_framebuffer.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace engine {

// An EGL surfaceless context on Mesa with a framebuffer object of the view's pixel size that
// plays the screen, and the renderer that draws into it. Made current on creation.
class HeadlessGl {
  public:
    // Null, with one log line saying why, when no GL ES 2 context can be had.
    static std::unique_ptr<HeadlessGl> create(int pixelWidth, int pixelHeight);
    ~HeadlessGl();

    Renderer& renderer() { return *renderer_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    bool makeCurrent();
    // Hands the frame just drawn to the driver and waits for the one before it, as a swap chain
    // does for a window: the game runs at most one frame ahead of the driver.
    void present();
    // The current frame (after a flush), rows top to bottom.
    Image capture();

    struct Egl;

  private:
    HeadlessGl() = default;
    bool init(int pixelWidth, int pixelHeight);

    std::unique_ptr<Egl> egl_;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
    ColourFramebuffer screen_;
};

// The platform's graphics factory for headless runs: a HeadlessGl of the surface's pixels.
GraphicsFactory headlessGraphics();

}  // namespace engine
