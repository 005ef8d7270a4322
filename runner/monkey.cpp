// The monkey: a seeded stream of taps, holds, drags, slider drags, back keys, trips to the
// background and waits, aimed mostly at the running scene's controls, with checks after each.
#include "runner/monkey.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "engine/input/touch.h"
#include "engine/platform/platform.h"
#include "engine/platform/view.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/makeup/ozi_makeup.h"
#include "scenes/title/hello_world.h"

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

// Reward bursts that only an applied item makes, and how many of them one item makes.
struct ItemBurst {
    std::string_view file;
    int perItem;
};
constexpr ItemBurst kItemBursts[] = {
    {"Star_Flow.plist", 1}, {"Hair_partical.plist", 1}, {"dress_change_part.plist", 1},
    {"star_blue.plist", 1}, {"star_earring.plist", 2},  {"Clean_Stars_1.plist", 1},
};

// ---- what the checks know of the scenes -----------------------------------------------------

class Checks {
  public:
    void range(const char* what, long long value, long long low, long long high) {
        if (!failure.empty() || (value >= low && value <= high)) return;
        failure = std::string(what) + " is " + std::to_string(value) + ", outside " +
                  std::to_string(low) + " to " + std::to_string(high);
    }
    void oneOf(const char* what, long long value, std::initializer_list<int> allowed) {
        if (!failure.empty() || std::find(allowed.begin(), allowed.end(), value) != allowed.end())
            return;
        failure = std::string(what) + " is " + std::to_string(value) + ", not one of";
        for (int a : allowed) failure += " " + std::to_string(a);
    }
    void finite(const char* what, float value) {
        if (!failure.empty() || std::isfinite(value)) return;
        failure = std::string(what) + " is not a finite number";
    }
    void slider(const char* what, const engine::Slider* slider) {
        if (!failure.empty() || !slider) return;
        float v = slider->value();
        if (std::isfinite(v) && v >= slider->minimumValue() && v <= slider->maximumValue()) return;
        failure = std::string(what) + " value " + std::to_string(v) + " is outside its range";
    }
    void fail(std::string what) {
        if (failure.empty()) failure = std::move(what);
    }

    std::string failure;
};

void checkGlobals(Checks& c) {
    c.oneOf("MUSIC", MUSIC, {0, 1});
    c.range("OZI_BRIDGE_EYES", OZI_BRIDGE_EYES, 0, 15);
    c.range("OZI_BRIDGE_EYESHADOW", OZI_BRIDGE_EYESHADOW, 0, 15);
    c.range("OZI_BRIDGE_EYELASH", OZI_BRIDGE_EYELASH, 0, 15);
    c.range("OZI_BRIDGE_BLUZER", OZI_BRIDGE_BLUZER, 0, 15);
    c.finite("Ozi_Eye_Color", Ozi_Eye_Color);
    c.finite("Ozi_Eyeshadow_Color", Ozi_Eyeshadow_Color);
    c.finite("Ozi_Blush_Color", Ozi_Blush_Color);
}

struct Control {
    Node* node;
    double weight;
    bool operator<(const Control& o) const { return node < o.node; }
};

void add(std::vector<Control>& out, std::initializer_list<Node*> nodes,
         double weight = kControlWeight) {
    for (Node* n : nodes) out.push_back({n, weight});
}

void addThumbs(std::vector<Control>& out, engine::Sprite* const (&thumbs)[16]) {
    for (int n = 1; n < 16; ++n) out.push_back({thumbs[n], kControlWeight});
}

// One game scene: how to recognise its layer, which of its nodes are its controls, and what its
// state may be.
struct SceneProbe {
    const char* name;
    bool (*matches)(engine::Layer*);
    void (*controls)(engine::Layer*, std::vector<Control>&);
    void (*check)(engine::Layer*, Checks&);
};

template <class T>
bool isA(engine::Layer* layer) {
    return dynamic_cast<T*>(layer) != nullptr;
}

void titleControls(engine::Layer* layer, std::vector<Control>& out) {
    auto* t = static_cast<HelloWorld*>(layer);
    add(out, {t->playButton, t->moreButton, t->rateButton, t->soundButton});
}

void titleCheck(engine::Layer*, Checks&) {}

void makeupControls(engine::Layer* layer, std::vector<Control>& out) {
    auto* m = static_cast<Ozi_MakeUp*>(layer);
    add(out, {m->phaseNextButton, m->phasePrevButton, m->thumbUpArrow, m->thumbDownArrow,
              m->eyeDesk, m->eyeshadowDesk, m->eyelashDesk, m->blushDesk, m->nextSceneButton});
    for (auto* thumbs : {&m->eyeThumbs, &m->eyeshadowThumbs, &m->eyelashThumbs, &m->blushThumbs})
        addThumbs(out, *thumbs);
}

void makeupCheck(engine::Layer* layer, Checks& c) {
    auto* m = static_cast<Ozi_MakeUp*>(layer);
    c.range("thumbPage", m->thumbPage, 0, 4);
    c.oneOf("openCategory", m->openCategory, {0, 2, 3, 4, 6});
    c.range("phase", m->phase, 0, 3);
    c.range("sliderPart", m->sliderPart, 0, 3);
    c.range("eyesClosed", m->eyesClosed, 0, 1);
    c.range("eyeDone", m->eyeDone, 0, 1);
    c.range("eyeshadowDone", m->eyeshadowDone, 0, 1);
    c.range("eyelashDone", m->eyelashDone, 0, 1);
    c.range("blushDone", m->blushDone, 0, 1);
    c.slider("hueSlider", m->hueSlider);
}

void dressupControls(engine::Layer* layer, std::vector<Control>& out) {
    auto* d = static_cast<Ozi_DressUp*>(layer);
    add(out, {d->hairButton, d->dressButton, d->wingsButton, d->necklaceButton, d->hornButton,
              d->tailButton, d->shoesButton, d->toolNextButton, d->toolPrevButton, d->thumbUpArrow,
              d->thumbDownArrow, d->bgChangeButton});
    add(out, {d->doneButton}, kRareControlWeight);
    add(out, {d->cameraButton, d->shareButton}, kPhotoControlWeight);
    for (auto* thumbs : {&d->hairThumbs, &d->dressThumbs, &d->necklaceThumbs, &d->hornThumbs,
                         &d->tailThumbs, &d->shoesThumbs, &d->wingsThumbs})
        addThumbs(out, *thumbs);
}

void dressupCheck(engine::Layer* layer, Checks& c) {
    auto* d = static_cast<Ozi_DressUp*>(layer);
    c.range("thumbPage", d->thumbPage, 0, 4);
    c.oneOf("openCategory", d->openCategory, {0, 1, 2, 3, 4, 6, 8, 9});
    c.range("sliderPart", d->sliderPart, 0, 4);
    c.range("showcaseBgIndex", d->showcaseBgIndex, 1, 4);
    c.slider("hueSlider", d->hueSlider);
}

constexpr SceneProbe kScenes[] = {
    {"HelloWorld", isA<HelloWorld>, titleControls, titleCheck},
    {"Ozi_MakeUp", isA<Ozi_MakeUp>, makeupControls, makeupCheck},
    {"Ozi_DressUp", isA<Ozi_DressUp>, dressupControls, dressupCheck},
};

const SceneProbe* probeFor(engine::Layer* layer) {
    for (const SceneProbe& probe : kScenes)
        if (probe.matches(layer)) return &probe;
    return nullptr;
}

// The scene's game layer: its first child, as the event log names scenes.
engine::Layer* gameLayer(engine::Scene* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<engine::Layer*>(scene->children().front().get());
}

// ---- a crash still names its seed and event ---------------------------------------------------

// Read by the signal handler, so plain numbers only.
volatile std::int64_t gCrashEvent = 0;
volatile std::uint64_t gCrashSeed = 0;

char* appendNumber(char* at, std::uint64_t n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

char* appendText(char* at, const char* text) {
    while (*text) *at++ = *text++;
    return at;
}

extern "C" void monkeyDied(int signal) {
    char line[160];
    char* at = appendText(line, "makeover: monkey died of signal ");
    at = appendNumber(at, static_cast<std::uint64_t>(signal));
    at = appendText(at, " at event ");
    at = appendNumber(at, static_cast<std::uint64_t>(gCrashEvent));
    at = appendText(at, ", seed ");
    at = appendNumber(at, gCrashSeed);
    at = appendText(at, " (the same --seed repeats it)\n");
    ssize_t ignored = write(STDERR_FILENO, line, static_cast<std::size_t>(at - line));
    (void)ignored;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The sanitizers report faults themselves and end with an abort, which is heard here too.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFatalSignals[] = {SIGABRT};
#else
constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif

// Installs the handler for one run and puts the earlier ones back after it.
class CrashReport {
  public:
    explicit CrashReport(std::uint64_t seed) {
        gCrashSeed = seed;
        gCrashEvent = 0;
        struct sigaction action {};
        action.sa_handler = monkeyDied;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
            sigaction(kFatalSignals[i], &action, &previous_[i]);
    }
    ~CrashReport() {
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
            sigaction(kFatalSignals[i], &previous_[i], nullptr);
    }
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;
    void at(std::int64_t event) { gCrashEvent = event; }

  private:
    struct sigaction previous_[std::size(kFatalSignals)]{};
};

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
    void countItems(engine::Layer* layer);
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

void Monkey::countItems(engine::Layer* layer) {
    std::uint64_t newest = newestBurst_;
    std::int64_t bursts[std::size(kItemBursts)] = {};
    for (const auto& child : layer->children()) {
        auto* particles = dynamic_cast<engine::ParticleSystem*>(child.get());
        if (!particles || particles->arrival() <= newestBurst_) continue;
        for (std::size_t i = 0; i < std::size(kItemBursts); ++i) {
            if (particles->file() != kItemBursts[i].file) continue;
            ++bursts[i];
            newest = std::max(newest, particles->arrival());
        }
    }
    newestBurst_ = newest;
    for (std::size_t i = 0; i < std::size(kItemBursts); ++i) {
        std::int64_t items = (bursts[i] + kItemBursts[i].perItem - 1) / kItemBursts[i].perItem;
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
    const SceneProbe* probe = layer ? probeFor(layer) : nullptr;
    sceneName_ = probe ? probe->name : "";
    if (!probe) return;
    std::vector<Control> controls;
    probe->controls(layer, controls);
    std::sort(controls.begin(), controls.end());
    collect(scene, controls);
    countItems(layer);
    if (nodes_ > report_.peakNodes) {
        report_.peakNodes = nodes_;
        report_.peakScene = sceneName_;
    }
}

void Monkey::check() {
    engine::SceneManager& manager = engine::SceneManager::instance();
    Checks c;
    engine::Scene* scene = manager.runningScene();
    engine::Layer* layer = gameLayer(scene);
    const SceneProbe* probe = layer ? probeFor(layer) : nullptr;
    if (!scene)
        c.fail("no scene is running");
    else if (!probe)
        c.fail("the running scene " + engine::SceneManager::sceneName(scene) +
               " is none of the game's scenes");
    else if (!manager.loopRunning())
        c.fail("the frame loop is stopped while the game is in the foreground");
    if (probe && c.failure.empty()) {
        probe->check(layer, c);
        if (!c.failure.empty()) c.failure = std::string(probe->name) + ": " + c.failure;
    }
    checkGlobals(c);
    if (!c.failure.empty() && report_.failure.empty()) {
        report_.failure = c.failure;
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
            Checks c;
            if (engine::SceneManager::instance().loopRunning())
                c.fail("the frame loop still runs in the background");
            frames(between(0, 10));
            platform_.enterForeground();
            if (!c.failure.empty() && report_.failure.empty()) {
                report_.failure = c.failure;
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
    CrashReport crash(options_.seed);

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

std::string joinCounts(const std::map<std::string, std::int64_t>& counts) {
    std::string out;
    for (const auto& [name, n] : counts) {
        if (!out.empty()) out += ", ";
        out += (name.empty() ? std::string("?") : name) + " " + std::to_string(n);
    }
    return out;
}

std::int64_t sum(const std::map<std::string, std::int64_t>& counts) {
    std::int64_t total = 0;
    for (const auto& entry : counts) total += entry.second;
    return total;
}

}  // namespace

std::int64_t MonkeyReport::totalVisits() const {
    return sum(visits);
}
std::int64_t MonkeyReport::totalItems() const {
    return sum(items);
}

MonkeyReport runMonkey(engine::Platform& platform, const MonkeyOptions& options,
                       const MonkeyHooks& hooks) {
    Monkey monkey(platform, options, hooks);
    return monkey.run();
}

std::string describeMonkeyReport(const MonkeyReport& r, const MonkeyOptions& options) {
    char line[256];
    std::string out;
    std::snprintf(line, sizeof line,
                  "monkey: %lld events, seed %llu: %.1f s of game time in %.1f s\n",
                  static_cast<long long>(r.events), static_cast<unsigned long long>(options.seed),
                  r.gameSeconds, r.wallSeconds);
    out += line;
    out += "  scene visits: " + std::to_string(r.totalVisits());
    if (!r.visits.empty()) out += " (" + joinCounts(r.visits) + ")";
    out += "\n  items applied: " + std::to_string(r.totalItems());
    if (!r.items.empty()) out += " (" + joinCounts(r.items) + ")";
    out += "\n  photos taken: " + std::to_string(r.photos);
    out += "\n  peak node count: " + std::to_string(r.peakNodes);
    if (!r.peakScene.empty()) out += " (" + r.peakScene + ")";
    out += "\n  back keys on the title: " + std::to_string(r.titleBackKeys) +
           "; host calls recorded: " + std::to_string(r.hostCalls) +
           "; warnings logged: " + std::to_string(r.warnings) + "\n";
    if (!r.failure.empty()) {
        std::snprintf(line, sizeof line, "monkey FAILED at event %lld of %lld, seed %llu: ",
                      static_cast<long long>(r.failedEvent), static_cast<long long>(options.events),
                      static_cast<unsigned long long>(options.seed));
        out += line + r.failure + "\n";
        if (!r.recentEvents.empty()) out += "the last events:\n" + r.recentEvents;
    }
    return out;
}

}  // namespace runner
