// The headless platform: virtual clock, synthetic input and an optional GL context.
#include "engine/platform/headless/headless_platform.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene_manager.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(const PlatformOptions& options) : options_(options) {
    view_ = View::createWithFrame(options.title, Size(static_cast<float>(options.pixelWidth),
                                                      static_cast<float>(options.pixelHeight)));
    // Scenes may be built before launch (tests do), so the view is there from the start.
    SceneManager::instance().setView(view_.get());
}

HeadlessPlatform::~HeadlessPlatform() {
    SceneManager& manager = SceneManager::instance();
    // Scenes first: their textures and programs go while the GL context is still alive.
    manager.reset();
    if (graphics_ && manager.renderer() == graphics_->renderer()) manager.setRenderer(nullptr);
    graphics_.reset();
    if (manager.view() == view_.get()) manager.setView(nullptr);
}

View* HeadlessPlatform::createView(const std::string& title) {
    return View::createWithFrame(title, view_->frameSize());
}

bool HeadlessPlatform::launch() {
    Application* app = Application::instance();
    if (!app) {
        ENGINE_WARN("launch without an application object");
        return false;
    }
    const SurfaceAttributes attributes = app->surfaceAttributes();
    if (options_.graphics && !graphics_) {
        graphics_ = options_.graphics(options_.pixelWidth, options_.pixelHeight, attributes);
        if (!graphics_) ENGINE_WARN("no GL context: frames run without drawing");
    }
    SceneManager& manager = SceneManager::instance();
    manager.setView(view_.get());
    manager.setRenderer(graphics_ ? graphics_->renderer() : nullptr);
    return app->launchFinished();
}

void HeadlessPlatform::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        ++frames_;
        SceneManager::instance().frame(static_cast<float>(kFrameSeconds));
        if (graphics_) graphics_->present();
    }
}

void HeadlessPlatform::advance(double seconds) {
    if (seconds <= 0) return;
    step(static_cast<int>(std::llround(seconds / kFrameSeconds)));
}

void HeadlessPlatform::touch(TouchPhase phase, Vec2 pixels, int id) {
    EventDispatcher::instance().dispatchTouch(phase, id, pixels);
}

void HeadlessPlatform::key(KeyCode code, bool pressed) {
    EventDispatcher::instance().dispatchKey(code, pressed);
}

void HeadlessPlatform::enterBackground() {
    trace("lifecycle", {{"op", std::string("background")}});
    if (Application* app = Application::instance()) app->enteredBackground();
}

void HeadlessPlatform::enterForeground() {
    trace("lifecycle", {{"op", std::string("foreground")}});
    if (Application* app = Application::instance()) app->enteredForeground();
}

}  // namespace engine
