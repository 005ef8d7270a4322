// The browser backend: WebGL on the page's canvas, the page's pointers, keys and visibility
// (gathered by browser_platform.js), frames on the browser's animation frames, and the picture
// brought back when the browser takes the WebGL context away and gives it back.
#include "engine/platform/browser/browser_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/input/first_finger.h"
#include "engine/platform/frame_clock.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"

extern "C" {
// browser_platform.js. Starts listening to the page; false without a canvas.
int makeover_browser_listen();
// Up to `capacity` events since the last call, four numbers each: kind, pointer, x, y (pixels of
// the canvas's surface, y down). Returns how many.
int makeover_browser_take_events(double* events, int capacity);
// After each frame shown; the page marks the first one.
void makeover_browser_presented(double frame);
}

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// browser_platform.js's event kinds.
enum EventKind { kPointerDown = 1, kPointerMove, kPointerUp, kPointerCancel, kBackKey };

// What keeps the game off the screen, as bits: any one of them is the app in the background.
// The page tells them by these numbers (browser_platform.js, web/page.js).
enum Hold : int { kPageHidden = 1, kPictureLost = 2, kPhoneTurned = 4 };
constexpr int kEveryHold = kPageHidden | kPictureLost | kPhoneTurned;

bool gLooping = false;     // the animation frames play the game
bool gLoopPaused = false;  // and were stopped while the picture is away

// The WebGL context on the canvas and the renderer that draws into its own framebuffer.
class WebGlGraphics : public GraphicsContext {
  public:
    WebGlGraphics(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, int pixelWidth, int pixelHeight)
        : context_(context), renderer_(std::make_unique<Renderer>()) {
        renderer_->setScreen(0, pixelWidth, pixelHeight);
    }
    ~WebGlGraphics() override {
        renderer_.reset();
        glContextLost();
        emscripten_webgl_destroy_context(context_);
    }
    Renderer* renderer() override { return renderer_.get(); }
    bool makeCurrent() override {
        if (emscripten_webgl_get_current_context() == context_) return true;
        return emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    // The browser shows what was drawn once the frame's callback returns.
    void present() override { makeover_browser_presented(static_cast<double>(++presented_)); }

  private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    std::unique_ptr<Renderer> renderer_;
    std::uint64_t presented_ = 0;
};

// The screen is opaque: the page must not show through what the game draws. No multisampling,
// as on the headless platform, so the same frame gives the same pixels.
std::unique_ptr<GraphicsContext> createWebGl(int pixelWidth, int pixelHeight,
                                             const SurfaceAttributes& attributes) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = EM_FALSE;
    a.depth = attributes.depth > 0;
    a.stencil = attributes.stencil > 0;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_TRUE;
    a.preserveDrawingBuffer = EM_FALSE;
    a.majorVersion = 1;
    a.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &a);
    if (context <= 0) {
        ENGINE_WARN("no WebGL 1 context on the page's canvas (%d)", static_cast<int>(context));
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        ENGINE_WARN("the page's WebGL context cannot be made current");
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    glContextMadeCurrent();
    return std::make_unique<WebGlGraphics>(context, pixelWidth, pixelHeight);
}

class BrowserBackend;
BrowserBackend* gLive = nullptr;  // the page's visibility is told to it at once

class BrowserBackend : public PlatformBackend {
  public:
    explicit BrowserBackend(Size pixels) : pixels_(pixels) { gLive = this; }
    ~BrowserBackend() override {
        if (gLive == this) gLive = nullptr;
    }

    const char* name() const override { return "browser"; }
    Size viewPixels() const override { return pixels_; }
    std::unique_ptr<GraphicsContext> createGraphics(const SurfaceAttributes& attributes) override {
        return createWebGl(static_cast<int>(pixels_.width), static_cast<int>(pixels_.height),
                           attributes);
    }
    void pumpEvents(Platform& platform) override;
    FrameClock& clock() override { return clock_; }

    // The first hold sends the app to the background (the platform ends the finger's touch, and
    // the finger is let go with it); the last one let go brings it back.
    void hold(Platform& platform, int reason, bool held) {
        const int before = holds_;
        holds_ = held ? (holds_ | reason) : (holds_ & ~reason);
        if (!before && holds_) {
            finger_.forget();
            platform.enterBackground();
        } else if (before && !holds_) {
            platform.enterForeground();
        }
    }

  private:
    Size pixels_;
    int holds_ = 0;
    RealClock clock_{false};  // the animation frames keep the beat
    FirstFinger finger_;
};

void BrowserBackend::pumpEvents(Platform& platform) {
    std::array<double, 4 * 64> events;
    for (;;) {
        const int count = makeover_browser_take_events(events.data(), events.size() / 4);
        for (int i = 0; i < count; ++i) {
            const double* e = &events[4 * i];
            const int kind = static_cast<int>(e[0]);
            if (kind == kBackKey) {
                // The game acts on the back key's release; the press is delivered with it.
                platform.key(KeyCode::Back, true);
                platform.key(KeyCode::Back, false);
                continue;
            }
            static constexpr PointerChange kChanges[] = {PointerChange::Down, PointerChange::Move,
                                                         PointerChange::Up, PointerChange::Cancel};
            if (kind < kPointerDown || kind > kPointerCancel) continue;
            const Vec2 pixels(static_cast<float>(e[2]), static_cast<float>(e[3]));
            for (const FirstFinger::Step& step :
                 finger_.follow(kChanges[kind - kPointerDown], static_cast<int>(e[1]), pixels))
                platform.touch(step.phase, step.pixels);
        }
        if (count < static_cast<int>(events.size() / 4)) return;
    }
}

}  // namespace

std::unique_ptr<PlatformBackend> createBrowserBackend(const PlatformOptions&) {
    if (!makeover_browser_listen()) {
        ENGINE_WARN("no canvas on the page to play on");
        return nullptr;
    }
    // The page sized the canvas to the device's pixels; the screen asked for does not apply.
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    return std::make_unique<BrowserBackend>(
        Size(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))));
}

GraphicsFactory webglGraphics() {
    return [](int pixelWidth, int pixelHeight, const SurfaceAttributes& attributes) {
        emscripten_set_canvas_element_size(kCanvas, pixelWidth, pixelHeight);
        return createWebGl(pixelWidth, pixelHeight, attributes);
    };
}

void playOnAnimationFrames(Platform& platform) {
    gLooping = true;
    emscripten_set_main_loop_arg(
        [](void* p) {
            if (static_cast<Platform*>(p)->frame()) return;
            gLooping = false;
            emscripten_cancel_main_loop();
        },
        &platform, 0, EM_TRUE);
    // Not reached: the loop above took over.
    __builtin_unreachable();
}

}  // namespace engine

// The page, as soon as something keeps the game off the screen or lets it back (`reason` one of
// the holds above): the page hidden or shown (animation frames stop while it is hidden, so this
// cannot wait for the next frame), a phone held sideways or upright again.
extern "C" EMSCRIPTEN_KEEPALIVE void makeover_browser_hold(int reason, int held) {
    engine::Platform* platform = engine::Platform::current();
    if (!platform || !engine::gLive || !(reason & engine::kEveryHold)) return;
    engine::gLive->hold(*platform, reason & engine::kEveryHold, held != 0);
}

// browser_platform.js, when the browser has taken the WebGL context away (lost = 1) and when it
// has given it back (lost = 0). While it is away nothing can draw: the frames stop and the app is
// in the background, its sound paused. Given back, it is a context with none of the engine's GL
// objects in it; the engine remakes them as they are next drawn (its textures from their files
// or their kept pixels, its programs from their sources, its buffers and render targets afresh),
// and the game goes on where it was.
extern "C" EMSCRIPTEN_KEEPALIVE void makeover_browser_context(int lost) {
    engine::Platform* platform = engine::Platform::current();
    if (!platform || !engine::gLive) return;
    if (lost) {
        engine::glContextLost();
        engine::gLive->hold(*platform, engine::kPictureLost, true);
        if (engine::gLooping && !engine::gLoopPaused) {
            emscripten_pause_main_loop();
            engine::gLoopPaused = true;
        }
        return;
    }
    engine::GraphicsContext* graphics = platform->graphics();
    if (!graphics || !graphics->makeCurrent()) {
        ENGINE_WARN("the page's WebGL context came back but cannot be made current");
        return;
    }
    engine::glContextMadeCurrent();
    if (engine::gLoopPaused) {
        engine::gLoopPaused = false;
        if (engine::gLooping) emscripten_resume_main_loop();
    }
    engine::gLive->hold(*platform, engine::kPictureLost, false);
}
