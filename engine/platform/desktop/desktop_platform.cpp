// The desktop platform on SDL2: one window, its GL ES 2 context, the mouse as a finger.
#include "engine/platform/desktop/desktop_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
// After a stall (a debugger, a dragged window) the game moves on by at most this much at once.
constexpr double kLongestFrame = 0.25;  // seconds
}  // namespace

struct DesktopPlatform::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    int width = 0, height = 0;  // the window in pixels, as asked for
    bool videoStarted = false;
};

DesktopPlatform::DesktopPlatform() : window_(std::make_unique<Window>()) {}

std::unique_ptr<DesktopPlatform> DesktopPlatform::create(const PlatformOptions& options) {
    std::unique_ptr<DesktopPlatform> platform(new DesktopPlatform());
    if (!platform->init(options)) return nullptr;
    return platform;
}

bool DesktopPlatform::init(const PlatformOptions& options) {
    // Mesa under X11 (Xvfb included) gives GL ES through EGL only.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_WARN("no window: SDL video does not start (%s)", SDL_GetError());
        return false;
    }
    window_->videoStarted = true;
    // The screen's shape stays; a display smaller than the screen gets a smaller window.
    double fit = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        fit = std::min(
            {1.0, double(usable.w) / options.pixelWidth, double(usable.h) / options.pixelHeight});
    window_->width = std::max(1, int(std::floor(options.pixelWidth * fit)));
    window_->height = std::max(1, int(std::floor(options.pixelHeight * fit)));
    view_ =
        View::createWithFrame(options.title, Size(float(window_->width), float(window_->height)));
    SceneManager::instance().setView(view_.get());
    startTicks_ = lastFrameTicks_ = SDL_GetPerformanceCounter();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_->window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_->width,
        window_->height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_->window) {
        ENGINE_WARN("no window: %s", SDL_GetError());
        return false;
    }
    return true;
}

DesktopPlatform::~DesktopPlatform() {
    SceneManager& manager = SceneManager::instance();
    // Scenes first: their textures and programs go while the GL context is still alive.
    manager.reset();
    if (window_->renderer && manager.renderer() == window_->renderer.get())
        manager.setRenderer(nullptr);
    window_->renderer.reset();
    if (window_->context) {
        glContextLost();
        SDL_GL_DeleteContext(window_->context);
    }
    if (manager.view() == view_.get()) manager.setView(nullptr);
    if (window_->window) SDL_DestroyWindow(window_->window);
    if (!window_->videoStarted) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out lets SDL give back what video brought along.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool DesktopPlatform::launch() {
    Application* app = Application::instance();
    if (!app) {
        ENGINE_WARN("launch without an application object");
        return false;
    }
    // The surface is asked for the application's bits before it exists, as on a phone.
    const SurfaceAttributes a = app->surfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    window_->context = SDL_GL_CreateContext(window_->window);
    if (!window_->context) {
        // Fewer bits than asked is better than no game at all.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_->context = SDL_GL_CreateContext(window_->window);
    }
    if (!window_->context) {
        ENGINE_WARN("no GL ES 2 context for the window: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_->window, window_->context);
    SDL_GL_SetSwapInterval(0);  // the loop keeps its own 60 frames a second
    glContextMadeCurrent();
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window_->window, &drawableW, &drawableH);
    if (drawableW > 0 && drawableH > 0 &&
        (drawableW != window_->width || drawableH != window_->height))
        view_->setFrameSize(Size(float(drawableW), float(drawableH)));
    window_->renderer = std::make_unique<Renderer>();
    window_->renderer->setScreen(0, int(view_->frameSize().width), int(view_->frameSize().height));
    SDL_ShowWindow(window_->window);

    SceneManager& manager = SceneManager::instance();
    manager.setView(view_.get());
    manager.setRenderer(window_->renderer.get());
    lastFrameTicks_ = SDL_GetPerformanceCounter();
    return app->launchFinished();
}

View* DesktopPlatform::createView(const std::string& title) {
    return View::createWithFrame(title, view_->frameSize());
}

double DesktopPlatform::now() const {
    return double(SDL_GetPerformanceCounter() - startTicks_) /
           double(SDL_GetPerformanceFrequency());
}

void DesktopPlatform::setInputObserver(std::function<void(const DesktopInput&)> observer) {
    observer_ = std::move(observer);
}

void DesktopPlatform::deliver(const DesktopInput& input) {
    if (observer_) observer_(input);
    switch (input.kind) {
        case DesktopInput::Kind::Touch:
            touch(input.phase, input.pixels);
            break;
        case DesktopInput::Kind::BackKey:
            key(KeyCode::Back, true);
            key(KeyCode::Back, false);
            break;
        case DesktopInput::Kind::Background:
            enterBackground();
            break;
        case DesktopInput::Kind::Foreground:
            enterForeground();
            break;
    }
}

void DesktopPlatform::pumpEvents() {
    // Window points to view pixels: they differ on a high-density display.
    auto toPixels = [this](int x, int y) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_->window, &w, &h);
        return Vec2(float(x) * view_->frameSize().width / float(std::max(w, 1)),
                    float(y) * view_->frameSize().height / float(std::max(h, 1)));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || inBackground_) break;
                // A release that never came (let go outside the window) must not leave the
                // finger stuck down: the old touch ends where it was last seen.
                if (mouseDown_) deliver({DesktopInput::Kind::Touch, TouchPhase::Ended, lastMouse_});
                mouseDown_ = true;
                SDL_CaptureMouse(SDL_TRUE);
                lastMouse_ = toPixels(e.button.x, e.button.y);
                deliver({DesktopInput::Kind::Touch, TouchPhase::Began, lastMouse_});
                break;
            case SDL_MOUSEMOTION:
                if (!mouseDown_) break;
                lastMouse_ = toPixels(e.motion.x, e.motion.y);
                deliver({DesktopInput::Kind::Touch, TouchPhase::Moved, lastMouse_});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                SDL_CaptureMouse(SDL_FALSE);
                lastMouse_ = toPixels(e.button.x, e.button.y);
                deliver({DesktopInput::Kind::Touch, TouchPhase::Ended, lastMouse_});
                break;
            case SDL_KEYUP:
                // The game acts on the back key's release; the press is delivered with it.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE)
                    deliver({DesktopInput::Kind::BackKey, TouchPhase::Began, {}});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        closed_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (inBackground_) break;
                        if (mouseDown_) {
                            mouseDown_ = false;
                            SDL_CaptureMouse(SDL_FALSE);
                            deliver({DesktopInput::Kind::Touch, TouchPhase::Ended, lastMouse_});
                        }
                        deliver({DesktopInput::Kind::Background, TouchPhase::Began, {}});
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (inBackground_)
                            deliver({DesktopInput::Kind::Foreground, TouchPhase::Began, {}});
                        break;
                }
                break;
        }
    }
}

void DesktopPlatform::step(int frames) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    for (int i = 0; i < frames && !closed_; ++i) {
        pumpEvents();
        if (closed_) break;
        std::uint64_t nowTicks = SDL_GetPerformanceCounter();
        double dt = std::min(kLongestFrame, double(nowTicks - lastFrameTicks_) / frequency);
        lastFrameTicks_ = nowTicks;
        ++frames_;
        SceneManager& manager = SceneManager::instance();
        if (manager.loopRunning()) {
            manager.frame(float(dt));
            SDL_GL_SwapWindow(window_->window);
        }
        // Frames start on a fixed beat of 1/60 s; a late frame starts the beat anew rather than
        // rushing the next ones to catch up.
        const std::uint64_t period = std::uint64_t(frequency * kFrameSeconds);
        nextFrameTicks_ = nextFrameTicks_ == 0 ? nowTicks + period : nextFrameTicks_ + period;
        std::uint64_t after = SDL_GetPerformanceCounter();
        if (after >= nextFrameTicks_) {
            nextFrameTicks_ = after;
            continue;
        }
        double wait = double(nextFrameTicks_ - after) / frequency;
        if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000));
        while (SDL_GetPerformanceCounter() < nextFrameTicks_) {
        }
    }
}

void DesktopPlatform::advance(double seconds) {
    if (seconds > 0) step(int(std::llround(seconds / kFrameSeconds)));
}

void DesktopPlatform::touch(TouchPhase phase, Vec2 pixels, int id) {
    EventDispatcher::instance().dispatchTouch(phase, id, pixels);
}

void DesktopPlatform::key(KeyCode code, bool pressed) {
    EventDispatcher::instance().dispatchKey(code, pressed);
}

void DesktopPlatform::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    trace("lifecycle", {{"op", std::string("background")}});
    if (Application* app = Application::instance()) app->enteredBackground();
}

void DesktopPlatform::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    trace("lifecycle", {{"op", std::string("foreground")}});
    // The time spent away is not game time.
    lastFrameTicks_ = SDL_GetPerformanceCounter();
    if (Application* app = Application::instance()) app->enteredForeground();
}

}  // namespace engine
