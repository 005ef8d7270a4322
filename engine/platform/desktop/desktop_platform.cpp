// The desktop backend on SDL2: one window, its GL ES 2 context, the mouse as a finger.
#include "engine/platform/desktop/desktop_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/first_finger.h"
#include "engine/platform/desktop/letterbox.h"
#include "engine/platform/frame_clock.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// The window's GL ES 2 context and the renderer that draws into the window's own framebuffer,
// in the game's part of it.
class WindowGraphics : public GraphicsContext {
  public:
    WindowGraphics(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context), renderer_(std::make_unique<Renderer>()) {}
    ~WindowGraphics() override {
        // The renderer's GL objects go while their context is still there.
        renderer_.reset();
        glContextLost();
        SDL_GL_DeleteContext(context_);
    }
    Renderer* renderer() override { return renderer_.get(); }
    bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
    void present() override { SDL_GL_SwapWindow(window_); }
    void place(const Letterbox& box) {
        renderer_->setScreen(0, box.width, box.height, box.x, box.y);
    }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<Renderer> renderer_;
};

class DesktopBackend : public PlatformBackend {
  public:
    DesktopBackend() = default;
    ~DesktopBackend() override;
    bool init(const PlatformOptions& options);

    const char* name() const override { return "desktop"; }
    Size viewPixels() const override { return pixels_; }
    std::unique_ptr<GraphicsContext> createGraphics(const SurfaceAttributes& attributes) override;
    void pumpEvents(Platform& platform) override;
    FrameClock& clock() override { return clock_; }

  private:
    Vec2 toPixels(int x, int y) const;
    Size drawableSize() const;
    void fitToWindow();
    // The mouse is pointer 0 to the game's one finger, which keeps a lost release from leaving
    // it stuck down.
    void followMouse(Platform& platform, PointerChange change, int x, int y);

    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    Size pixels_;    // the game's screen: the window's drawable as the game was launched in it
    Letterbox box_;  // where the game lies in the drawable now
    WindowGraphics* graphics_ = nullptr;  // the platform's, while it holds it
    RealClock clock_{true};
    FirstFinger finger_;
};

bool DesktopBackend::init(const PlatformOptions& options) {
    // Mesa under X11 (Xvfb included) gives GL ES through EGL only.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_WARN("no window: SDL video does not start (%s)", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // The screen's shape stays; a display smaller than the screen gets a smaller window.
    double fit = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        fit = std::min(
            {1.0, double(usable.w) / options.pixelWidth, double(usable.h) / options.pixelHeight});
    const int width = std::max(1, int(std::floor(options.pixelWidth * fit)));
    const int height = std::max(1, int(std::floor(options.pixelHeight * fit)));
    pixels_ = Size(float(width), float(height));

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        ENGINE_WARN("no window: %s", SDL_GetError());
        return false;
    }
    return true;
}

DesktopBackend::~DesktopBackend() {
    if (window_) SDL_DestroyWindow(window_);
    if (!videoStarted_) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out lets SDL give back what video brought along.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::unique_ptr<GraphicsContext> DesktopBackend::createGraphics(const SurfaceAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) {
        // Fewer bits than asked is better than no game at all.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        context = SDL_GL_CreateContext(window_);
    }
    if (!context) {
        ENGINE_WARN("no GL ES 2 context for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window_, context);
    SDL_GL_SetSwapInterval(0);  // the clock keeps its own 60 frames a second
    glContextMadeCurrent();
    const Size drawable = drawableSize();
    if (drawable.width > 0 && drawable.height > 0) pixels_ = drawable;
    auto graphics = std::make_unique<WindowGraphics>(window_, context);
    graphics_ = graphics.get();
    fitToWindow();
    SDL_ShowWindow(window_);
    return graphics;
}

Size DesktopBackend::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Size(float(w), float(h));
}

// The game keeps its screen whatever the window's size: it is drawn as large as fits, centred.
void DesktopBackend::fitToWindow() {
    box_ = Letterbox::fit(pixels_, drawableSize());
    if (graphics_) graphics_->place(box_);
}

// Window points to the game's pixels, through the letterbox.
Vec2 DesktopBackend::toPixels(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return box_.toGame(Vec2(float(x), float(y)), Size(float(w), float(h)), drawableSize(), pixels_);
}

void DesktopBackend::followMouse(Platform& platform, PointerChange change, int x, int y) {
    const bool wasDown = finger_.down();
    for (const FirstFinger::Step& step : finger_.follow(change, 0, toPixels(x, y)))
        platform.touch(step.phase, step.pixels);
    // Held, the mouse keeps reporting outside the window, so a release there is heard.
    if (finger_.down() != wasDown) SDL_CaptureMouse(finger_.down() ? SDL_TRUE : SDL_FALSE);
}

void DesktopBackend::pumpEvents(Platform& platform) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                platform.requestEnd();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || platform.inBackground()) break;
                followMouse(platform, PointerChange::Down, e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (finger_.down())
                    followMouse(platform, PointerChange::Move, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !finger_.down()) break;
                followMouse(platform, PointerChange::Up, e.button.x, e.button.y);
                break;
            case SDL_KEYUP:
                // The game acts on the back key's release; the press is delivered with it.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE) {
                    platform.key(KeyCode::Back, true);
                    platform.key(KeyCode::Back, false);
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        platform.requestEnd();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        fitToWindow();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // The platform ends the held touch; the mouse is let go with it.
                        if (finger_.down()) {
                            finger_.forget();
                            SDL_CaptureMouse(SDL_FALSE);
                        }
                        platform.enterBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        platform.enterForeground();
                        break;
                }
                break;
        }
    }
}

}  // namespace

std::unique_ptr<PlatformBackend> createDesktopBackend(const PlatformOptions& options) {
    auto backend = std::make_unique<DesktopBackend>();
    if (!backend->init(options)) return nullptr;
    return backend;
}

}  // namespace engine
