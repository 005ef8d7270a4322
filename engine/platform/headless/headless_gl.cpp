// EGL surfaceless GL ES 2 context on Mesa, with a framebuffer object standing in for the screen.
#include "engine/platform/headless/headless_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/colour_framebuffer.h"
#include "engine/render/gl_context.h"

namespace engine {

struct HeadlessGl::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // Signalled once the driver has drawn the frame presented last.
    EGLSync framePresented = EGL_NO_SYNC;
};

std::unique_ptr<HeadlessGl> HeadlessGl::create(int pixelWidth, int pixelHeight) {
    std::unique_ptr<HeadlessGl> gl(new HeadlessGl());
    if (!gl->init(pixelWidth, pixelHeight)) return nullptr;
    return gl;
}

bool HeadlessGl::init(int pixelWidth, int pixelHeight) {
    if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > kMaxImageSide ||
        pixelHeight > kMaxImageSide) {
        ENGINE_WARN("headless GL: a view of %d x %d pixels is refused", pixelWidth, pixelHeight);
        return false;
    }
    // A headless run is a test, a script or a benchmark: the driver would keep its compiled
    // shaders in the user's home and find them there next time, so every run starts it cold and
    // writes nothing outside its own folders.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    egl_ = std::make_unique<Egl>();
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        ENGINE_WARN("headless GL: EGL has no platform displays");
        return false;
    }
    egl_->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (egl_->display == EGL_NO_DISPLAY || !eglInitialize(egl_->display, &major, &minor)) {
        ENGINE_WARN("headless GL: no surfaceless EGL display (error 0x%x)", eglGetError());
        egl_->display = EGL_NO_DISPLAY;
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // Surfaceless configurations offer pbuffers only; the screen itself is our framebuffer object.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(egl_->display, configAttributes, &config, 1, &count) || count < 1) {
        ENGINE_WARN("headless GL: no RGBA8 GL ES 2 configuration");
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl_->context == EGL_NO_CONTEXT) {
        ENGINE_WARN("headless GL: no GL ES 2 context (error 0x%x)", eglGetError());
        return false;
    }
    if (!makeCurrent()) return false;

    width_ = pixelWidth;
    height_ = pixelHeight;
    screen_ = makeColourFramebuffer(width_, height_, GL_NEAREST);
    if (!screen_) {
        ENGINE_WARN("headless GL: the screen's framebuffer cannot be made");
        return false;
    }
    renderer_ = std::make_unique<Renderer>();
    renderer_->setScreen(screen_.framebuffer, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool HeadlessGl::makeCurrent() {
    if (!egl_ || egl_->context == EGL_NO_CONTEXT) return false;
    if (eglGetCurrentContext() == egl_->context) return true;
    if (!eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context)) {
        ENGINE_WARN("headless GL: the context cannot be made current (error 0x%x)", eglGetError());
        return false;
    }
    glContextMadeCurrent();
    return true;
}

HeadlessGl::~HeadlessGl() {
    renderer_.reset();
    if (!egl_ || egl_->display == EGL_NO_DISPLAY) return;
    if (egl_->framePresented != EGL_NO_SYNC) eglDestroySync(egl_->display, egl_->framePresented);
    if (egl_->context != EGL_NO_CONTEXT) {
        if (eglGetCurrentContext() == egl_->context) {
            deleteColourFramebuffer(screen_);
            glContextLost();
            eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(egl_->display, egl_->context);
    }
    // The display stays initialised: it is shared by every context of the process.
}

void HeadlessGl::present() {
    if (!makeCurrent()) return;
    // Nothing swaps an offscreen framebuffer. Without this the driver keeps every frame queued and
    // the next read-back (a shot, the photo) pays for all of them at once; handed over but never
    // waited for, frames pile up in the driver as fast as a headless run makes them, each with
    // its own memory (a demo peaked 100 MB higher). So, as a swap chain does, the game may run
    // one frame ahead of the picture and no further: this frame goes to the driver, and the one
    // before it is waited for.
    EGLSync drawn = eglCreateSync(egl_->display, EGL_SYNC_FENCE, nullptr);
    glFlush();
    if (egl_->framePresented != EGL_NO_SYNC) {
        eglClientWaitSync(egl_->display, egl_->framePresented, 0, EGL_FOREVER);
        eglDestroySync(egl_->display, egl_->framePresented);
    }
    egl_->framePresented = drawn;
    // A driver without fences is waited for whole.
    if (drawn == EGL_NO_SYNC) glFinish();
}

Image HeadlessGl::capture() {
    if (!makeCurrent()) return {};
    return renderer_->readScreen();
}

namespace {

// The headless context as the platform holds it.
class HeadlessGraphics : public GraphicsContext {
  public:
    explicit HeadlessGraphics(std::unique_ptr<HeadlessGl> gl) : gl_(std::move(gl)) {}
    Renderer* renderer() override { return &gl_->renderer(); }
    bool makeCurrent() override { return gl_->makeCurrent(); }
    void present() override { gl_->present(); }

  private:
    std::unique_ptr<HeadlessGl> gl_;
};

}  // namespace

GraphicsFactory headlessGraphics() {
    return [](int pixelWidth, int pixelHeight,
              const SurfaceAttributes&) -> std::unique_ptr<GraphicsContext> {
        // The screen is our own 8-bit framebuffer object whatever the game asks for, laid out as a
        // desktop window's: it draws only sprites, with no depth or stencil.
        auto gl = HeadlessGl::create(pixelWidth, pixelHeight);
        if (!gl) return nullptr;
        return std::make_unique<HeadlessGraphics>(std::move(gl));
    };
}

}  // namespace engine
