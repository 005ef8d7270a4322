// The platform protocol, once for every backend.
#include "engine/platform/platform.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/platform_backend.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
// Runs one protocol over whichever backend it is given: launch() makes the graphics and starts the
// application, frame() pumps events and then advances the game, and input goes to the observer
// before the event dispatcher. The scene manager, the screen view and this pointer are shared by
// the whole process, so a platform takes them over when made and gives up only what is still its
// own when destroyed.
Platform* gCurrent = nullptr;
}

// The backend must not be null, as its size makes the view. The pointer and screen view in force
// are saved here, before the body replaces them.
Platform::Platform(std::unique_ptr<PlatformBackend> backend, const PlatformOptions& options)
    : backend_(std::move(backend)), previous_(gCurrent), previousScreen_(View::screen()) {
    gCurrent = this;
    view_ = View::createWithFrame(options.title, backend_->viewPixels());
    View::setScreen(view_.get());
    SceneManager::instance().setView(view_.get());
}

Platform::~Platform() {
    SceneManager& manager = SceneManager::instance();
    // Scenes first: their textures and programs go while the GL context is still alive.
    manager.reset();
    // Compared before graphics_ is reset, while its renderer can still be asked for; a renderer
    // someone else has set since is left in place.
    if (graphics_ && manager.renderer() == graphics_->renderer()) manager.setRenderer(nullptr);
    graphics_.reset();
    if (manager.view() == view_.get()) manager.setView(nullptr);
    if (View::screen() == view_.get()) View::setScreen(previousScreen_);
    // The backend last: the GL context may live in its window.
    backend_.reset();
    if (gCurrent == this) gCurrent = previous_;
}

Platform* Platform::current() {
    return gCurrent;
}

const char* Platform::name() const {
    return backend_->name();
}

bool Platform::launch() {
    Application* app = Application::instance();
    if (!app) {
        ENGINE_WARN("launch without an application object");
        return false;
    }
    // The surface is asked for the application's bits before it exists, as on a phone.
    const SurfaceAttributes attributes = app->surfaceAttributes();
    // A repeated launch keeps the context it has, but hands over view and renderer and starts the
    // application again.
    if (!graphics_) {
        graphics_ = backend_->createGraphics(attributes);
        // The backend has said why when there is none.
        if (!graphics_ && !backend_->runsWithoutGraphics()) return false;
        // A high-density display draws more pixels than the surface was asked for.
        const Size pixels = backend_->viewPixels();
        if (pixels.width != view_->frameSize().width || pixels.height != view_->frameSize().height)
            view_->setFrameSize(pixels);
    }
    SceneManager& manager = SceneManager::instance();
    manager.setView(view_.get());
    manager.setRenderer(graphics_ ? graphics_->renderer() : nullptr);
    // The time the launch took is no game time.
    backend_->clock().resume();
    return app->launchFinished();
}

bool Platform::frame() {
    if (ended_) return false;
    backend_->pumpEvents(*this);
    // Pumping may have called requestEnd(); then the clock is not advanced and the frame is not
    // counted.
    if (ended_) return false;
    FrameClock& clock = backend_->clock();
    const double seconds = clock.beginFrame();
    ++frames_;
    SceneManager& manager = SceneManager::instance();
    // With the loop stopped nothing is updated or presented, yet the frame still counts and takes
    // its clock time.
    if (manager.loopRunning()) {
        manager.frame(static_cast<float>(seconds));
        if (graphics_) graphics_->present();
    }
    clock.endFrame();
    return true;
}

void Platform::step(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!frame()) return;
}

void Platform::advance(double seconds) {
    if (seconds <= 0) return;
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and runs one, 0.005 s is 0.3 and runs
    // none.
    step(static_cast<int>(std::llround(seconds / kFrameSeconds)));
}

double Platform::now() const {
    return backend_->clock().now();
}

void Platform::notify(const PlatformInput& input) {
    if (observer_) observer_(input);
}

void Platform::notify(PlatformInput::Kind kind) {
    PlatformInput input;
    input.kind = kind;
    notify(input);
}

// Keeps one entry per finger id: a known id is moved or removed, a new one is added only by Began,
// so stray moves and ends leave no trace.
void Platform::holdTouch(TouchPhase phase, int id, Vec2 pixels) {
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (it->id != id) continue;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            held_.erase(it);
        else
            it->pixels = pixels;
        return;
    }
    if (phase == TouchPhase::Began) held_.push_back({id, pixels});
}

void Platform::touch(TouchPhase phase, Vec2 pixels, int id) {
    if (inBackground_) return;
    PlatformInput input;
    input.phase = phase;
    input.pixels = pixels;
    input.id = id;
    notify(input);
    // Updated before the dispatch, so a handler that sends the app to the background finds this
    // touch already added or removed.
    holdTouch(phase, id, pixels);
    EventDispatcher::instance().dispatchTouch(phase, id, pixels);
}

void Platform::key(KeyCode code, bool pressed) {
    if (inBackground_) return;
    PlatformInput input;
    input.kind = PlatformInput::Kind::Key;
    input.key = code;
    input.pressed = pressed;
    notify(input);
    EventDispatcher::instance().dispatchKey(code, pressed);
}

void Platform::enterBackground() {
    // The touches are cancelled before the flag is set: touch() ignores input in the background,
    // so the other way round held_ would never empty and the loop would not end.
    if (inBackground_) return;
    // The system takes the fingers away when the app leaves the screen.
    while (!held_.empty()) touch(TouchPhase::Cancelled, held_.back().pixels, held_.back().id);
    inBackground_ = true;
    notify(PlatformInput::Kind::Background);
    trace("lifecycle", {{"op", std::string("background")}});
    if (Application* app = Application::instance()) app->enteredBackground();
}

void Platform::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    notify(PlatformInput::Kind::Foreground);
    trace("lifecycle", {{"op", std::string("foreground")}});
    // The time spent away is no game time.
    backend_->clock().resume();
    if (Application* app = Application::instance()) app->enteredForeground();
}

}  // namespace engine
