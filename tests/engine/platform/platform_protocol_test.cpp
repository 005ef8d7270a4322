// Every backend keeps the same protocol: each case's steps reach the game the same way whether
// the caller sends them (headless), a backend's pump delivers them (a fake backend) or the window
// does (the desktop backend, in a window on an X server of the test's own).
#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_backend.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/platform/own_display.h"

using namespace engine;

namespace {

// Plays the same short scripts of steps on three platforms and compares what the game hears,
// written down as text, with one expected transcript. makeRig pairs a platform with a send
// function: the headless one is called directly, the fake one queues the step for its pump, the
// desktop one pushes an SDL event, and the last two then run a frame to have it delivered.
// TranscribingApp and the listeners of the test scene append to the same transcript, so their
// order relative to each other is checked too. Further tests cover the input observer, the end of
// the game, the clock and a failing launch.
enum class Do { Down, Move, Up, BackKey, Background, Foreground, End };

struct Step {
    Do what;
    int x = 0, y = 0;  // view pixels, y down
};

using Transcript = std::vector<std::string>;

// Sends one step the way a caller of the platform does.
void deliver(Platform& platform, const Step& step) {
    const Vec2 at(float(step.x), float(step.y));
    switch (step.what) {
        case Do::Down:
            return platform.touch(TouchPhase::Began, at);
        case Do::Move:
            return platform.touch(TouchPhase::Moved, at);
        case Do::Up:
            return platform.touch(TouchPhase::Ended, at);
        case Do::BackKey:
            // One step is a whole press, so it gives two entries in the transcript.
            platform.key(KeyCode::Back, true);
            return platform.key(KeyCode::Back, false);
        case Do::Background:
            return platform.enterBackground();
        case Do::Foreground:
            return platform.enterForeground();
        case Do::End:
            return platform.requestEnd();
    }
}

// A virtual clock that counts how often the platform tells it that time went by unplayed.
class CountingClock : public VirtualClock {
  public:
    // Counts the call and does not pass it on to VirtualClock.
    void resume() override { ++resumes; }
    int resumes = 0;
};

// A backend whose events are the steps queued on it, delivered at the next frame's pump.
class FakeBackend : public PlatformBackend {
  public:
    const char* name() const override { return "fake"; }
    Size viewPixels() const override { return {768, 1024}; }
    std::unique_ptr<GraphicsContext> createGraphics(const SurfaceAttributes&) override {
        // A launch accepts the missing graphics because runsWithoutGraphics answers true; with
        // drawsNothing set to false the launch fails.
        return nullptr;
    }
    bool runsWithoutGraphics() const override { return drawsNothing; }
    void pumpEvents(Platform& platform) override {
        while (!queued.empty()) {
            deliver(platform, queued.front());
            // Removed after the delivery, because deliver works on a reference to the front
            // element.
            queued.pop_front();
        }
    }
    FrameClock& clock() override { return clock_; }

    std::deque<Step> queued;
    bool drawsNothing = true;
    CountingClock clock_;
};

// A desktop step as the window would report it.
SDL_Event windowEvent(const Step& step) {
    // SDL_Event is a union: it is zeroed, and then only the member belonging to the chosen type is
    // filled in.
    SDL_Event e{};
    switch (step.what) {
        case Do::Down:
        case Do::Up:
            e.type = step.what == Do::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = step.x;
            e.button.y = step.y;
            break;
        case Do::Move:
            e.type = SDL_MOUSEMOTION;
            e.motion.x = step.x;
            e.motion.y = step.y;
            break;
        case Do::BackKey:
            // The window reports just the release of Escape, while the shared case expects a press
            // and a release, so the desktop backend has to give the game both for this one event.
            e.type = SDL_KEYUP;
            e.key.keysym.sym = SDLK_ESCAPE;
            break;
        case Do::Background:
        case Do::Foreground:
            e.type = SDL_WINDOWEVENT;
            e.window.event =
                step.what == Do::Background ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
            break;
        case Do::End:
            e.type = SDL_QUIT;
            break;
    }
    return e;
}

// A platform on one backend, and how steps reach it there.
struct Rig {
    std::unique_ptr<Platform> platform;
    FakeBackend* fake = nullptr;  // the fake backend's rig only
    std::function<void(const Step&)> send;
};

constexpr const char* kBackends[] = {"headless", "fake", "desktop"};

std::unique_ptr<Rig> makeRig(const std::string& backend) {
    auto rig = std::make_unique<Rig>();
    if (backend == "headless") {
        rig->platform = std::make_unique<HeadlessPlatform>();
        rig->send = [p = rig->platform.get()](const Step& step) { deliver(*p, step); };
    } else if (backend == "fake") {
        auto fake = std::make_unique<FakeBackend>();
        rig->fake = fake.get();
        rig->platform = std::make_unique<Platform>(std::move(fake), PlatformOptions{});
        rig->send = [p = rig->platform.get(), f = rig->fake](const Step& step) {
            f->queued.push_back(step);
            p->frame();
        };
    } else {
        rig->platform = createPlatform("desktop", PlatformOptions{});
        if (!rig->platform) return nullptr;
        rig->send = [p = rig->platform.get()](const Step& step) {
            SDL_Event e = windowEvent(step);
            SDL_PushEvent(&e);
            p->frame();
        };
    }
    return rig;
}

// Writes down what the platform asks of the game.
class TranscribingApp : public Application {
  public:
    explicit TranscribingApp(Transcript& transcript) : transcript_(transcript) {}
    SurfaceAttributes surfaceAttributes() override {
        transcript_.push_back("surface");
        return {};
    }
    bool launchFinished() override {
        transcript_.push_back("launch");
        // Set here, at launch, before the test scene is run.
        SceneManager::instance().setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
        return true;
    }
    void enteredBackground() override { transcript_.push_back("background"); }
    void enteredForeground() override { transcript_.push_back("foreground"); }

  private:
    Transcript& transcript_;
};

class Protocol : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // The window opens on a display of the program's own, never on the developer's screen.
        std::string noDisplay;
        if (GetParam() == std::string_view("desktop") && !platform_test::useOwnDisplay(noDisplay))
            GTEST_SKIP() << "no display for the desktop platform: " << noDisplay;
        rig_ = makeRig(GetParam());
        ASSERT_TRUE(rig_) << "no " << GetParam() << " platform, though a display was there";
        ASSERT_TRUE(rig_->platform->launch());
        EXPECT_EQ(heard_, (Transcript{"surface", "launch"}));
        // A window's own arrival (shown, exposed, the pointer entering) is over before a case.
        rig_->platform->step(3);
        heard_.clear();
        listen();
    }
    void TearDown() override { rig_.reset(); }

    // A scene whose layer hears every touch anywhere and every key.
    void listen() {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* touches = TouchListener::create();
        // viewLocation is in view pixels with y down, like the steps, so the transcript shows a
        // step's own numbers with no conversion to design units. The listeners outlive this
        // function and therefore capture point by value.
        auto point = [](Touch& t) {
            return std::to_string(int(t.viewLocation.x)) + "," +
                   std::to_string(int(t.viewLocation.y));
        };
        touches->onBegan = [this, point](Touch& t) {
            heard_.push_back("began " + point(t));
            return true;
        };
        touches->onMoved = [this, point](Touch& t) { heard_.push_back("moved " + point(t)); };
        touches->onEnded = [this, point](Touch& t) { heard_.push_back("ended " + point(t)); };
        touches->onCancelled = [this, point](Touch& t) {
            heard_.push_back("cancelled " + point(t));
        };
        EventDispatcher::instance().addListener(touches, layer);
        auto* keys = KeyListener::create();
        keys->onPressed = [this](KeyCode) { heard_.push_back("back pressed"); };
        keys->onReleased = [this](KeyCode) { heard_.push_back("back released"); };
        EventDispatcher::instance().addListener(keys, layer);
        SceneManager::instance().runFirstScene(scene);
    }

    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) rig_->send(step);
    }

    Runtime runtime_;  // a fresh engine for each case
    // The order of these members matters: app_ keeps a reference to heard_ and so follows it, and
    // rig_ comes last, which destroys the platform while the runtime, the transcript and the app
    // still exist.
    Transcript heard_;
    TranscribingApp app_{heard_};
    std::unique_ptr<Rig> rig_;
};

struct ProtocolCase {
    const char* name;
    std::vector<Step> steps;
    Transcript heard;  // by the game, in order
};

// Going to the background with a finger down first cancels the touch at its last position, 70,80
// after the move from 50,60, and only then tells the game. Input sent while in the background is
// dropped, not kept for later: the touch at 10,10 does not turn up after the return.
const ProtocolCase kCases[] = {
    {"ATouchReachesTheGameInItsPhases",
     {{Do::Down, 100, 200}, {Do::Move, 120, 210}, {Do::Up, 130, 220}},
     {"began 100,200", "moved 120,210", "ended 130,220"}},
    {"TheBackKeyIsPressedAndReleased", {{Do::BackKey}}, {"back pressed", "back released"}},
    {"ARepeatedBackgroundIsIgnored",
     {{Do::Background}, {Do::Background}, {Do::Foreground}},
     {"background", "foreground"}},
    {"AForegroundWhileInTheForegroundIsIgnored",
     {{Do::Foreground}, {Do::Background}, {Do::Foreground}, {Do::Foreground}},
     {"background", "foreground"}},
    {"LeavingTheScreenCancelsTheHeldTouchWhereItWasLastSeen",
     {{Do::Down, 50, 60}, {Do::Move, 70, 80}, {Do::Background}, {Do::Foreground}},
     {"began 50,60", "moved 70,80", "cancelled 70,80", "background", "foreground"}},
    {"NoTouchOrKeyReachesTheGameInTheBackground",
     {{Do::Background},
      {Do::Down, 10, 10},
      {Do::Up, 10, 10},
      {Do::BackKey},
      {Do::Foreground},
      {Do::Down, 20, 20},
      {Do::Up, 20, 20}},
     {"background", "foreground", "began 20,20", "ended 20,20"}},
};

// GoogleTest appends this to the test's name, and such names may hold only letters, digits and
// underscores.
std::string caseName(const ::testing::TestParamInfo<const char*>& info) {
    return info.param;
}

}  // namespace

// Each case runs on each backend.
TEST_P(Protocol, EveryCaseReachesTheGameTheSameWay) {
    for (const ProtocolCase& c : kCases) {
        SCOPED_TRACE(c.name);
        heard_.clear();
        play(c.steps);
        EXPECT_EQ(heard_, c.heard);
        // The cases share one platform, so one that stops in the background is brought back;
        // otherwise the next would lose its touches and keys. The entry this adds is cleared at
        // the top of the loop.
        if (rig_->platform->inBackground()) rig_->send({Do::Foreground});
    }
}

TEST_P(Protocol, TheObserverHearsWhatWasDeliveredAndNothingElse) {
    Transcript seen;
    // The observer refers to the local transcript, so it is removed again at the end of the test,
    // before seen goes away.
    rig_->platform->setInputObserver([&seen](const PlatformInput& input) {
        switch (input.kind) {
            case PlatformInput::Kind::Touch:
                seen.push_back("touch " + std::to_string(int(input.phase)) + " " +
                               std::to_string(int(input.pixels.x)) + "," +
                               std::to_string(int(input.pixels.y)));
                break;
            case PlatformInput::Kind::Key:
                seen.push_back(input.pressed ? "key pressed" : "key released");
                break;
            case PlatformInput::Kind::Background:
                seen.push_back("background");
                break;
            case PlatformInput::Kind::Foreground:
                seen.push_back("foreground");
                break;
        }
    });
    // The second Background and the key sent in the background leave no trace. The first
    // Background gives two entries: touch 3, the cancelled phase, at the held position 5,6, and
    // then the background itself.
    play({{Do::Down, 5, 6},
          {Do::Background},
          {Do::Background},
          {Do::BackKey},
          {Do::Foreground},
          {Do::BackKey}});
    EXPECT_EQ(seen, (Transcript{"touch 0 5,6", "touch 3 5,6", "background", "foreground",
                                "key pressed", "key released"}));
    rig_->platform->setInputObserver({});
}

TEST_P(Protocol, NoFrameRunsOnceTheGameHasEnded) {
    Platform& platform = *rig_->platform;
    platform.step(2);
    const auto frames = platform.frameCount();
    // On the fake and desktop rigs send runs a frame to deliver the end, and the count must still
    // equal the one read before it: the frame that meets the end is not counted.
    rig_->send({Do::End});
    EXPECT_TRUE(platform.ended());
    EXPECT_FALSE(platform.frame());
    // Every way of running frames has to respect the end, so frame, step and advance are all
    // tried.
    platform.step(5);
    platform.advance(1);
    EXPECT_EQ(platform.frameCount(), frames);
}

INSTANTIATE_TEST_SUITE_P(Backends, Protocol, ::testing::ValuesIn(kBackends), caseName);

TEST(FakeBackendPlatform, LaunchAndForegroundTellTheClockThatTimeWentByUnplayed) {
    Runtime runtime;
    Transcript heard;
    TranscribingApp app(heard);
    auto fake = std::make_unique<FakeBackend>();
    FakeBackend* backend = fake.get();
    Platform platform(std::move(fake), {});
    ASSERT_TRUE(platform.launch());
    // The launch counts as one resume. The repeated background adds none, and the return to the
    // foreground makes it two.
    EXPECT_EQ(backend->clock_.resumes, 1);
    platform.enterBackground();
    platform.enterBackground();
    EXPECT_EQ(backend->clock_.resumes, 1);
    platform.enterForeground();
    EXPECT_EQ(backend->clock_.resumes, 2);
    platform.step(3);
    EXPECT_EQ(platform.frameCount(), 3u);
    // The clock is virtual, so three steps are exactly three frame times however long the test
    // really took, and the stay in the background adds nothing.
    EXPECT_DOUBLE_EQ(platform.now(), 3 * kFrameSeconds);
}

TEST(FakeBackendPlatform, ABackendThatCannotDrawWithoutGraphicsFailsTheLaunch) {
    Runtime runtime;
    Transcript heard;
    TranscribingApp app(heard);
    auto fake = std::make_unique<FakeBackend>();
    // Set before the backend is moved into the platform, while fake still points to it.
    fake->drawsNothing = false;
    Platform platform(std::move(fake), {});
    EXPECT_FALSE(platform.launch());
    // The launch stops after asking for the surface attributes, so the game does not hear that it
    // has finished.
    EXPECT_EQ(heard, (Transcript{"surface"}));
}
