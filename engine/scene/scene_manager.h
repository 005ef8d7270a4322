// Runs one scene at a time: the frame loop, the design resolution and fades between scenes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"

namespace engine {

class Renderer;

// One frame: timers and updates, actions, the fade, drawing, then the autorelease pool drains.
// A fade through black of length L shows the old scene under a black veil growing opaque for L/2,
// then the new one as the veil clears. The new scene enters when the fade starts; the old one
// exits, is cleaned up and released when it ends, on the frame its time is up (the 30th frame of
// 1/60 s for 0.5 s). No input reaches any scene meanwhile.
class SceneManager : public Service<SceneManager> {
  public:
    // ---- screen ------------------------------------------------------------------------------
    View* view() const { return view_.get(); }
    void setView(View* view);  // applies the design resolution set so far
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size visibleSize() const;    // design units; the whole window with the fixed-height policy
    Vec2 visibleOrigin() const;  // design units
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool displayStats() const { return displayStats_; }
    void setFrameInterval(float seconds);
    float frameInterval() const { return frameInterval_; }  // seconds

    // ---- scenes ------------------------------------------------------------------------------
    void runFirstScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeSeconds);
    Scene* runningScene() const { return running_.get(); }  // the old scene until a fade ends
    Scene* nextScene() const { return next_.get(); }        // the scene a fade leads to
    bool inTransition() const { return next_ != nullptr; }

    // ---- the loop ----------------------------------------------------------------------------
    void stopLoop();
    void startLoop();
    bool loopRunning() const { return loopRunning_; }
    void frame(float seconds);                     // nothing while the loop is stopped
    double gameTime() const { return gameTime_; }  // seconds of frames run
    std::uint64_t frames() const { return frames_; }
    // Off: frames run timers, actions and fades but skip drawing the screen, so an unattended run
    // can fast-forward; render targets still draw. reset() turns it back on.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }

    // The renderer of the platform that owns GL; null without GL, and then nothing is drawn.
    Renderer* renderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Drops every scene, timer, action and listener and drains the autorelease pool; the view and
    // the renderer (the platform's) stay. For tests and shutdown.
    void reset();

    // The class name the event log shows for a scene: its first child's, without "engine::".
    static std::string sceneName(Scene* scene);

  private:
    void becomeRunning(RefPtr<Scene> scene);
    void endTransition();
    void draw();

    RefPtr<View> view_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    bool displayStats_ = false;
    float frameInterval_ = 1.0f / 60;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    float fadeDuration_ = 0;  // seconds
    float fadeElapsed_ = 0;   // seconds
    bool loopRunning_ = true;
    double gameTime_ = 0;
    std::uint64_t frames_ = 0;
    Renderer* renderer_ = nullptr;
    bool drawing_ = true;
};

}  // namespace engine
