// The game in a test: headless platform, recording audio, a fresh writable folder and, on request,
// a real JVM whose host class turns every bridge call into a "host" event.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/trace.h"
#include "engine/input/touch.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
class HeadlessPlatform;
class Runtime;
}  // namespace engine

namespace gametest {

// One recorded event, as the runner's event log would show it: "effect", "music", "effects",
// "settings", "scene", "transition", "lifecycle", "file", "host" (method, signature, args) and
// "log" (tag, text).
struct Event {
    std::string type;
    std::vector<std::pair<std::string, engine::TraceValue>> fields;

    bool has(std::string_view key) const;
    std::string text(std::string_view key) const;  // "" when absent or not a string
    double number(std::string_view key) const;     // integers and reals; 0 when absent
    bool flag(std::string_view key) const;         // false when absent
    std::string str() const;                       // "type key=value ...", for failure messages
};

struct HarnessOptions {
    int screenWidth = 768;    // pixels
    int screenHeight = 1024;  // pixels
    // A real GL ES context (EGL without a display): frames are drawn, render targets and the
    // screenshot work, platform().graphics()->renderer() reads pixels. Off: frames run undrawn.
    bool graphics = false;
    bool javaHost = false;  // an embedded JVM with the recording host as the host activity
    // With javaHost: the host class the bridge calls (slash-separated). Empty: the recording host
    // "org/makeover/test/RecordingHost". "org/makeover/test/SilentHost" has no method at all.
    std::string hostClass;
};

// A new process's worth of game for each harness: a fresh engine runtime, the globals at their
// start values, an empty writable folder (removed at the end), no scene. launch() does what loading
// the library and starting the app do; the destructor tears everything down again. One harness at a
// time.
class GameHarness {
  public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The init hook, then the platform's launch; returns launchFinished()'s answer.
    bool launch();
    // The process ends and a new one launches on the same writable folder: scenes and the
    // application go, the globals start afresh, events are cleared, then launch() again.
    bool relaunch();

    // ---- time (every frame is 1/60 s) --------------------------------------------------------
    void frames(int count);
    void seconds(double seconds);  // whole frames, rounded
    double now() const;            // seconds of frames run since launch

    // ---- input, at points of the 768 x 1024 reference frame (y up) ---------------------------
    // A reference point goes through the visible size into design units, then into pixels, the
    // way the scenes place their nodes.
    void tap(engine::Vec2 reference);  // down, one frame, up
    void touch(engine::TouchPhase phase, engine::Vec2 reference);
    void key(engine::KeyCode code);  // pressed and released
    void keyPhase(engine::KeyCode code, bool pressed);
    void background();
    void foreground();
    engine::Vec2 toPixels(engine::Vec2 reference) const;
    engine::Vec2 toReference(engine::Vec2 design) const;  // design units back to the frame

    // ---- looking at the game -----------------------------------------------------------------
    engine::Scene* scene() const;   // the running scene
    std::string sceneName() const;  // the class of the running scene's layer
    // The first node of that name in the running scene, depth-first in draw order; null if none.
    engine::Node* find(std::string_view name) const;
    template <class T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }
    // A node's position in reference-frame units.
    engine::Vec2 referencePosition(const engine::Node* node) const;

    // ---- what the game did -------------------------------------------------------------------
    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> events(std::string_view type) const;
    std::vector<std::string> logTexts(std::string_view tag) const;  // "log" events of one tag
    void clearEvents() { events_.clear(); }
    // What the recording host answers to "isInterstitialAvailable".
    void setInterstitialReady(bool ready);

    const std::string& writableFolder() const { return folder_; }
    engine::HeadlessPlatform& platform() { return *platform_; }

  private:
    void startProcess();
    void endProcess();

    HarnessOptions options_;
    std::string folder_;
    std::unique_ptr<engine::Runtime> runtime_;      // a fresh one each process
    engine::HeadlessPlatform* platform_ = nullptr;  // owned; deleted in endProcess()
    std::vector<Event> events_;
};

// "(x, y)" for failure messages.
std::string describe(engine::Vec2 point);

}  // namespace gametest
