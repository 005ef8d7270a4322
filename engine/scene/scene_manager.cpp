// The frame loop, the running scene and the fade through black between scenes.
#include "engine/scene/scene_manager.h"

#include <typeinfo>

#include "engine/action/actions.h"
#include "engine/core/class_name.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/schedule/scheduler.h"

namespace engine {

namespace {
// Frame lengths are floats: a 0.5 s fade at 1/60 s a frame must end on frame 30.
constexpr float kSlack = 1e-5f;  // seconds
}  // namespace

// ---- screen ---------------------------------------------------------------------------------

void SceneManager::setView(View* view) {
    // The view is held before it is told anything. While no design height has been set it keeps
    // its own sizing, one design unit a pixel.
    view_ = view;
    if (view_ && design_.height > 0)
        view_->setDesignResolution(design_.width, design_.height, policy_);
}

void SceneManager::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    // Stored even without a view, so a resolution asked for early is handed on when setView()
    // brings one.
    design_ = {width, height};
    policy_ = policy;
    if (view_) view_->setDesignResolution(width, height, policy);
}

Size SceneManager::visibleSize() const {
    // With a view the width may differ from the one asked for: a frame of 2400 by 1080 pixels at
    // design height 720 has scale 1.5 and shows 1600 by 720.
    return view_ ? view_->designSize() : design_;
}

Vec2 SceneManager::visibleOrigin() const {
    return view_ ? view_->visibleOrigin() : Vec2{};
}

void SceneManager::setFrameInterval(float seconds) {
    // Zero, negative and NaN lengths all fail this test and leave the old interval.
    if (seconds > 0) frameInterval_ = seconds;
}

// ---- scenes ---------------------------------------------------------------------------------

std::string SceneManager::sceneName(Scene* scene) {
    if (!scene) return {};
    const auto& kids = scene->children();
    // The children are looked at now, so a scene that adds its first child in onEnter() goes by
    // its own class in the "transition" line and by the child's in the later "scene" line.
    const Node* named = kids.empty() ? static_cast<const Node*>(scene) : kids.front().get();
    return className(typeid(*named));
}

void SceneManager::becomeRunning(RefPtr<Scene> scene) {
    // On every path here the scene has already had its onEnter(), so the "scene" line marks the
    // change of runningScene(), not the entry.
    running_ = std::move(scene);
    trace("scene", {{"name", sceneName(running_.get())}});
}

void SceneManager::runFirstScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        ENGINE_WARN("runFirstScene with a scene already running: replacing it");
        // A length of 0 makes the swap complete inside this call.
        replaceScene(scene, 0);
        return;
    }
    RefPtr<Scene> keep(scene);
    scene->onEnter();
    becomeRunning(std::move(keep));
}

void SceneManager::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    if (!running_) {
        runFirstScene(scene);
        return;
    }
    // Without this the running scene would be entered a second time, then exited and cleaned up as
    // the old one. During a fade, asking for either of its two scenes changes nothing and the fade
    // goes on.
    if (scene == running_.get() || scene == next_.get()) return;
    // A second replacement cuts the running fade short.
    if (next_) endTransition();
    RefPtr<Scene> keep(scene);
    // A negative or NaN length becomes 0, which means a change without a fade.
    fadeDuration_ = fadeSeconds > 0 ? fadeSeconds : 0;
    fadeElapsed_ = 0;
    next_ = keep;
    trace("transition",
          {{"to", sceneName(scene)}, {"duration", static_cast<double>(fadeDuration_)}});
    // next_ is already set, so inTransition() and nextScene() answer for the new scene while it
    // enters, even when there is no fade.
    scene->onEnter();
    if (fadeDuration_ == 0) endTransition();
}

void SceneManager::endTransition() {
    RefPtr<Scene> old = std::move(running_);
    // Both scenes sit in locals while the old one's exit code runs, so neither can be released
    // halfway through.
    RefPtr<Scene> incoming = std::move(next_);
    next_ = nullptr;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    becomeRunning(std::move(incoming));
    // `old` goes here: the scene and everything only it held are released.
}

// ---- the loop -------------------------------------------------------------------------------

void SceneManager::stopLoop() {
    loopRunning_ = false;
    trace("lifecycle", {{"op", std::string("stop-loop")}});
}

void SceneManager::startLoop() {
    loopRunning_ = true;
    trace("lifecycle", {{"op", std::string("start-loop")}});
}

void SceneManager::frame(float seconds) {
    // Stopped means fully still: no time is counted, nothing is drawn and the pool is not drained.
    if (!loopRunning_) return;
    ++frames_;
    gameTime_ += seconds;
    // Timers and actions run before the fade is advanced, so a fade started by one of them already
    // counts this frame's length.
    Scheduler::instance().tick(seconds);
    ActionManager::instance().tick(seconds);
    if (next_) {
        fadeElapsed_ += seconds;
        // At 1/60 s a frame a 0.5 s fade needs 30 steps, and their float sum may land just under
        // 0.5; the slack lets frame 30 end it instead of frame 31.
        if (fadeElapsed_ + kSlack >= fadeDuration_) endTransition();
    }
    draw();
    // Pictures for a scene still to come, once the frame is drawn.
    TextureCache& textures = TextureCache::instance();
    textures.warmSome(textures.warmSecondsPerFrame());
    AutoreleasePool::instance().drain();
}

void SceneManager::draw() {
    if (!renderer_ || !drawing_) return;
    renderer_->setDesignSize(visibleSize());
    renderer_->beginFrame();
    // The first half of a fade darkens the old scene, the second uncovers the new one.
    const float half = fadeDuration_ / 2;
    // For a 0.5 s fade half is 0.25. At 0.125 s the old scene shows under a veil of 0.5; at 0.375
    // s the new one does, with 1 - 0.125 / 0.25 = 0.5.
    const bool uncovering = next_ && fadeElapsed_ >= half;
    if (Scene* shown = uncovering ? next_.get() : running_.get()) {
        shown->visit(*renderer_, AffineTransform::identity());
    }
    if (next_ && half > 0) {
        float veil = uncovering ? 1 - (fadeElapsed_ - half) / half : fadeElapsed_ / half;
        veil = veil < 0 ? 0 : (veil > 1 ? 1 : veil);
        // Drawn after the scene so that it covers it.
        renderer_->drawColorRect(Rect(visibleOrigin(), visibleSize()), {0, 0, 0, veil});
    }
    renderer_->endFrame();
}

void SceneManager::reset() {
    RefPtr<Scene> old = std::move(running_);
    RefPtr<Scene> incoming = std::move(next_);
    running_ = nullptr;
    next_ = nullptr;
    // During a fade both scenes have been entered, so both need their exit and cleanup. The
    // members are already null, so exit code sees no running scene.
    for (Scene* s : {old.get(), incoming.get()}) {
        if (!s) continue;
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    // Let go here rather than at the closing brace, so the scenes' references are gone before the
    // services are reset and the pool drains.
    old = nullptr;
    incoming = nullptr;
    ActionManager::instance().reset();
    Scheduler::instance().reset();
    EventDispatcher::instance().reset();
    AutoreleasePool::instance().drain();
    design_ = {};
    displayStats_ = false;
    frameInterval_ = 1.0f / 60;
    fadeDuration_ = fadeElapsed_ = 0;
    loopRunning_ = true;
    drawing_ = true;
    gameTime_ = 0;
    frames_ = 0;
}

}  // namespace engine
