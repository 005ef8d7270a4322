// The monkey: a seeded stream of taps, holds, drags, slider drags, back keys, trips to the
// background and waits, aimed mostly at the running scene's controls, with checks after each.
#include "runner/monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "app/scene_facade.h"
#include "engine/input/touch.h"
#include "engine/platform/platform.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "engine/scene/view.h"
#include "runner/monkey_checks.h"
#include "runner/monkey_crash.h"

namespace runner {

namespace {

using engine::Node;
using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

// ---- what the monkey does -------------------------------------------------------------------

enum class Gesture { TapControl, TapAnywhere, Hold, Drag, SliderDrag, BackKey, Background, Wait };

struct GestureWeight {
    Gesture gesture;
    int weight;
};

// Touches make up most of it, and most touches land on controls; leaving a scene (back key) is
// kept rare so the monkey gets deep into each scene before it goes home.
constexpr GestureWeight kGestures[] = {
    {Gesture::TapControl, 500}, {Gesture::TapAnywhere, 140}, {Gesture::Hold, 50},
    {Gesture::Drag, 50},        {Gesture::SliderDrag, 80},   {Gesture::BackKey, 4},
    {Gesture::Background, 6},   {Gesture::Wait, 170},
};

constexpr const char* gestureName(Gesture g) {
    switch (g) {
        case Gesture::TapControl:
            return "tap on a control";
        case Gesture::TapAnywhere:
            return "tap anywhere";
        case Gesture::Hold:
            return "finger held down";
        case Gesture::Drag:
            return "drag";
        case Gesture::SliderDrag:
            return "slider drag";
        case Gesture::BackKey:
            return "back key";
        case Gesture::Background:
            return "background and back";
        case Gesture::Wait:
            return "wait";
    }
    return "?";
}

// How likely a node is to be touched: the scenes' own controls far more than scenery, the home
// button (a menu item) much less, since it ends the visit. The controls that end the dressing
// (done) or cost a whole extra drawing and a PNG (camera, share) come up less than the rest.
constexpr double kControlWeight = 4;
constexpr double kRareControlWeight = 0.5;
constexpr double kPhotoControlWeight = 0.25;
constexpr double kSceneryWeight = 1;
constexpr double kMenuItemWeight = 0.05;
// A node covering most of the screen is a background: touching it is a random touch anyway.
constexpr double kBackgroundShare = 0.6;

// ---- what the scenes say of themselves -----------------------------------------------------

double weightOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Plain:
            return kControlWeight;
        case ControlKind::EndsDressing:
            return kRareControlWeight;
        case ControlKind::TakesPhoto:
            return kPhotoControlWeight;
    }
    return kControlWeight;
}

struct Control {
    Node* node;
    double weight;
    bool operator<(const Control& o) const { return node < o.node; }
};

const SceneFacade* facadeFor(engine::Layer* layer) {
    for (const SceneFacade* facade : gameSceneFacades())
        if (facade->isShownBy(*layer)) return facade;
    return nullptr;
}

// The scene's game layer: its first child, as the event log names scenes.
engine::Layer* gameLayer(engine::Scene* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<engine::Layer*>(scene->children().front().get());
}

// ---- one run ----------------------------------------------------------------------------------

struct Target {
    Node* node;
    Rect box;  // on screen, design units
    double weight;
};

struct Sent {
    std::int64_t number;
    Gesture gesture;
    Vec2 from, to;  // design units
    int frames;
    std::string scene;
};

class Monkey {
  public:
    Monkey(engine::Platform& platform, const MonkeyOptions& options, const MonkeyHooks& hooks)
        : platform_(platform), options_(options), hooks_(hooks), random_(options.seed) {}

    MonkeyReport run();

  private:
    // ---- randomness
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool chance(double p) { return uniform(0, 1) < p; }
    Gesture pickGesture();
    Vec2 pointIn(const Rect& box);
    Vec2 anywhere();
    const Target* pickTarget();
    int settleFrames();

    // ---- looking at the game
    void survey();
    void collect(Node* node, const std::vector<Control>& controls);
    void countItems(engine::Layer* layer, std::span<const ItemBurst> bursts);
    void check();
    void overhear(const char* type, std::span<const engine::TraceField> fields);

    // ---- sending
    void send(Gesture gesture);
    void touch(TouchPhase phase, Vec2 design);
    void releaseHeld();
    void frames(int count);
    void gestureTap(Vec2 at);
    void gestureDrag(Vec2 from, Vec2 to, int steps);

    engine::Platform& platform_;
    const MonkeyOptions& options_;
    const MonkeyHooks& hooks_;
    std::mt19937_64 random_;
    MonkeyReport report_;

    std::int64_t eventNumber_ = 0;
    bool drawThisEvent_ = false;
    bool held_ = false;  // a finger is down from an earlier event
    Vec2 heldAt_;
    std::uint64_t newestBurst_ = 0;  // arrival of the newest reward burst counted
    Rect screen_;
    std::vector<Target> targets_;
    engine::Slider* slider_ = nullptr;  // on screen, if any
    double targetWeight_ = 0;
    std::size_t nodes_ = 0;
    std::string sceneName_;
    std::deque<Sent> recent_;
    Sent current_{};
};

Gesture Monkey::pickGesture() {
    int total = 0;
    for (const GestureWeight& g : kGestures) total += g.weight;
    int roll = between(0, total - 1);
    for (const GestureWeight& g : kGestures) {
        if (roll < g.weight) return g.gesture;
        roll -= g.weight;
    }
    return Gesture::Wait;
}

// Mostly well inside the box, sometimes on its rim, where edges are inclusive.
Vec2 Monkey::pointIn(const Rect& box) {
    double margin = chance(0.15) ? 0.0 : 0.1;
    return {static_cast<float>(box.origin.x + box.size.width * uniform(margin, 1 - margin)),
            static_cast<float>(box.origin.y + box.size.height * uniform(margin, 1 - margin))};
}

Vec2 Monkey::anywhere() {
    return pointIn(screen_);
}

const Target* Monkey::pickTarget() {
    if (targets_.empty()) return nullptr;
    double roll = uniform(0, targetWeight_);
    for (const Target& t : targets_) {
        if (roll < t.weight) return &t;
        roll -= t.weight;
    }
    return &targets_.back();
}

// Most events are followed by a frame or two; a few let the game run on a little.
int Monkey::settleFrames() {
    double roll = uniform(0, 1);
    if (roll < 0.2) return 0;
    if (roll < 0.55) return 1;
    if (roll < 0.75) return 2;
    return between(3, 6);
}

// The nodes a finger could see: shown, on screen, not the backdrop. Hidden branches are left out
// whole, as nothing in them is drawn.
void Monkey::collect(Node* node, const std::vector<Control>& controls) {
    ++nodes_;
    if (!node->isVisible()) {
        nodes_ += node->nodeCount() - 1;
        return;
    }
    auto* slider = dynamic_cast<engine::Slider*>(node);
    Node* parent = node->parent();
    if (parent && !dynamic_cast<engine::Scene*>(node) && !dynamic_cast<engine::Layer*>(node)) {
        Rect box = parent->toWorldTransform().apply(node->boundsInParent());
        double area = static_cast<double>(box.size.width) * box.size.height;
        double screenArea = static_cast<double>(screen_.size.width) * screen_.size.height;
        if (area > 0 && area < kBackgroundShare * screenArea && box.intersects(screen_)) {
            float x0 = std::max(box.origin.x, screen_.origin.x);
            float y0 = std::max(box.origin.y, screen_.origin.y);
            float x1 =
                std::min(box.origin.x + box.size.width, screen_.origin.x + screen_.size.width);
            float y1 =
                std::min(box.origin.y + box.size.height, screen_.origin.y + screen_.size.height);
            double weight = kSceneryWeight;
            auto control = std::lower_bound(controls.begin(), controls.end(), Control{node, 0});
            if (control != controls.end() && control->node == node)
                weight = control->weight;
            else if (slider)
                weight = kControlWeight;
            else if (dynamic_cast<engine::MenuItem*>(node))
                weight = kMenuItemWeight;
            targets_.push_back({node, Rect(x0, y0, x1 - x0, y1 - y0), weight});
            targetWeight_ += weight;
            if (slider) slider_ = slider;
        }
    }
    // A menu item's and a slider's pictures are the control itself, already a target.
    if (slider || dynamic_cast<engine::MenuItem*>(node)) {
        nodes_ += node->nodeCount() - 1;
        return;
    }
    for (const auto& child : node->children()) collect(child.get(), controls);
}

// Counts the item bursts new in the layer since the last look, one item per perItem bursts.
void Monkey::countItems(engine::Layer* layer, std::span<const ItemBurst> kinds) {
    std::uint64_t newest = newestBurst_;
    std::vector<std::int64_t> bursts(kinds.size(), 0);
    for (const auto& child : layer->children()) {
        auto* particles = dynamic_cast<engine::ParticleSystem*>(child.get());
        if (!particles || particles->arrival() <= newestBurst_) continue;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (particles->file() != kinds[i].file) continue;
            ++bursts[i];
            newest = std::max(newest, particles->arrival());
        }
    }
    newestBurst_ = newest;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::int64_t items = (bursts[i] + kinds[i].perItem - 1) / kinds[i].perItem;
        if (items > 0) report_.items[sceneName_] += items;
    }
}

// Looks at the running scene once: its targets for the next event and its node count.
void Monkey::survey() {
    engine::SceneManager& manager = engine::SceneManager::instance();
    screen_ = Rect(manager.visibleOrigin(), manager.visibleSize());
    targets_.clear();
    targetWeight_ = 0;
    slider_ = nullptr;
    nodes_ = 0;
    engine::Scene* scene = manager.runningScene();
    engine::Layer* layer = gameLayer(scene);
    const SceneFacade* facade = layer ? facadeFor(layer) : nullptr;
    sceneName_ = facade ? facade->name() : "";
    if (!facade) return;
    std::vector<SceneControl> published;
    facade->controls(*layer, published);
    std::vector<Control> controls;
    for (const SceneControl& control : published)
        controls.push_back({control.node, weightOf(control.kind)});
    std::sort(controls.begin(), controls.end());
    collect(scene, controls);
    countItems(layer, facade->itemBursts());
    if (nodes_ > report_.peakNodes) {
        report_.peakNodes = nodes_;
        report_.peakScene = sceneName_;
    }
}

void Monkey::check() {
    engine::SceneManager& manager = engine::SceneManager::instance();
    MonkeyChecks c;
    engine::Scene* scene = manager.runningScene();
    engine::Layer* layer = gameLayer(scene);
    const SceneFacade* facade = layer ? facadeFor(layer) : nullptr;
    if (!scene)
        c.fail("no scene is running");
    else if (!facade)
        c.fail("the running scene " + engine::SceneManager::sceneName(scene) +
               " is none of the game's scenes");
    else if (!manager.loopRunning())
        c.fail("the frame loop is stopped while the game is in the foreground");
    if (facade && !c.failed()) {
        facade->check(*layer, c);
        c.prefix(facade->name());
    }
    checkSharedState(c);
    if (c.failed() && report_.failure.empty()) {
        report_.failure = c.failure();
        report_.failedEvent = eventNumber_;
    }
}

void Monkey::overhear(const char* type, std::span<const engine::TraceField> fields) {
    std::string_view kind(type);
    auto text = [&](std::string_view key) -> std::string_view {
        for (const engine::TraceField& f : fields)
            if (key == f.key)
                if (auto* s = std::get_if<std::string>(&f.value)) return *s;
        return {};
    };
    if (kind == "scene")
        ++report_.visits[std::string(text("name"))];
    else if (kind == "file" && text("path").ends_with("Image_Save.png"))
        ++report_.photos;
    else if (kind == "host")
        ++report_.hostCalls;
    if (hooks_.trace) hooks_.trace(type, fields);
}

// ---- sending ----------------------------------------------------------------------------------

void Monkey::touch(TouchPhase phase, Vec2 design) {
    engine::View* view = engine::SceneManager::instance().view();
    platform_.touch(phase, view ? view->toPixels(design) : design);
}

void Monkey::releaseHeld() {
    if (!held_) return;
    held_ = false;
    touch(TouchPhase::Ended, heldAt_);
}

void Monkey::frames(int count) {
    if (count <= 0) return;
    engine::SceneManager& manager = engine::SceneManager::instance();
    if (drawThisEvent_) {
        platform_.step(count - 1);
        manager.setDrawing(true);
        platform_.step(1);
        manager.setDrawing(false);
        drawThisEvent_ = false;
    } else {
        platform_.step(count);
    }
    current_.frames += count;
}

void Monkey::gestureTap(Vec2 at) {
    current_.from = current_.to = at;
    touch(TouchPhase::Began, at);
    frames(chance(0.8) ? 1 : between(2, 8));
    touch(TouchPhase::Ended, at);
}

void Monkey::gestureDrag(Vec2 from, Vec2 to, int steps) {
    current_.from = from;
    current_.to = to;
    touch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        float f = static_cast<float>(i) / static_cast<float>(steps);
        touch(TouchPhase::Moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    touch(TouchPhase::Ended, to);
}

void Monkey::send(Gesture gesture) {
    const Target* target = nullptr;
    if (gesture == Gesture::SliderDrag && !slider_) gesture = Gesture::TapControl;
    if (gesture == Gesture::TapControl || gesture == Gesture::Hold || gesture == Gesture::Drag) {
        target = pickTarget();
        if (!target && gesture == Gesture::TapControl) gesture = Gesture::TapAnywhere;
    }
    current_.gesture = gesture;
    // A finger left down stays down through keys and waits; the next touch lifts it first.
    bool touches =
        gesture != Gesture::BackKey && gesture != Gesture::Wait && gesture != Gesture::Background;
    if (touches) releaseHeld();

    switch (gesture) {
        case Gesture::TapControl:
            gestureTap(pointIn(target->box));
            break;
        case Gesture::TapAnywhere:
            gestureTap(anywhere());
            break;
        case Gesture::Hold:
            heldAt_ = target ? pointIn(target->box) : anywhere();
            current_.from = current_.to = heldAt_;
            touch(TouchPhase::Began, heldAt_);
            held_ = true;
            break;
        case Gesture::Drag:
            gestureDrag(target ? pointIn(target->box) : anywhere(), anywhere(), between(2, 15));
            break;
        case Gesture::SliderDrag: {
            // From the thumb along the track, now and then past its ends.
            engine::Size size = slider_->contentSize();
            Vec2 from = slider_->thumbSprite()
                            ? slider_->toWorldSpace(slider_->thumbSprite()->position())
                            : slider_->toWorldSpace({0, size.height / 2});
            auto along = static_cast<float>(uniform(-0.2, 1.2));
            Vec2 to = slider_->toWorldSpace({along * size.width, size.height / 2});
            gestureDrag(from, to, between(3, 20));
            break;
        }
        case Gesture::BackKey:
            if (sceneName_ == "HelloWorld") ++report_.titleBackKeys;
            platform_.key(engine::KeyCode::Back, true);
            platform_.key(engine::KeyCode::Back, false);
            break;
        case Gesture::Background: {
            // The system takes the finger away when the app leaves the screen.
            if (held_) {
                held_ = false;
                touch(TouchPhase::Cancelled, heldAt_);
            }
            platform_.enterBackground();
            MonkeyChecks c;
            if (engine::SceneManager::instance().loopRunning())
                c.fail("the frame loop still runs in the background");
            frames(between(0, 10));
            platform_.enterForeground();
            if (c.failed() && report_.failure.empty()) {
                report_.failure = c.failure();
                report_.failedEvent = eventNumber_;
            }
            break;
        }
        case Gesture::Wait:
            frames(chance(0.8) ? between(1, 30) : between(31, 150));
            break;
    }
    frames(gesture == Gesture::Wait ? 0 : settleFrames());
}

MonkeyReport Monkey::run() {
    auto started = std::chrono::steady_clock::now();
    engine::SceneManager& manager = engine::SceneManager::instance();
    double gameStart = manager.gameTime();
    engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
        overhear(type, fields);
    });
    // A million touches make a million lines of chatter: the event log still gets every line,
    // standard error only the warnings, and those only until there are many.
    engine::setLogToStderr(false);
    engine::setLogSink(
        [this](engine::LogPriority priority, std::string_view tag, std::string_view text) {
            if (priority >= engine::LogPriority::Warn && ++report_.warnings <= 10 &&
                options_.echoWarnings)
                std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                             static_cast<int>(text.size()), text.data());
            if (hooks_.log) hooks_.log(priority, tag, text);
        });
    manager.setDrawing(false);
    MonkeyCrashReport crash(options_.seed);

    survey();
    check();
    for (eventNumber_ = 1; eventNumber_ <= options_.events && report_.failure.empty();
         ++eventNumber_) {
        current_ = Sent{eventNumber_, Gesture::Wait, {}, {}, 0, sceneName_};
        drawThisEvent_ = options_.drawEvery > 0 && eventNumber_ % options_.drawEvery == 0;
        crash.at(eventNumber_);
        send(pickGesture());
        survey();
        check();
        recent_.push_back(current_);
        if (recent_.size() > 8) recent_.pop_front();
        report_.events = eventNumber_;
    }
    releaseHeld();

    manager.setDrawing(true);
    engine::setLogToStderr(true);
    engine::setLogSink(hooks_.log);
    engine::setTraceSink(hooks_.trace);
    for (const Sent& s : recent_) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "  event %lld in %s: %s (%.1f, %.1f) -> (%.1f, %.1f), %d frames\n",
                      static_cast<long long>(s.number), s.scene.c_str(), gestureName(s.gesture),
                      s.from.x, s.from.y, s.to.x, s.to.y, s.frames);
        report_.recentEvents += line;
    }
    report_.gameSeconds = manager.gameTime() - gameStart;
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report_;
}

}  // namespace

MonkeyReport runMonkey(engine::Platform& platform, const MonkeyOptions& options,
                       const MonkeyHooks& hooks) {
    Monkey monkey(platform, options, hooks);
    return monkey.run();
}

}  // namespace runner
