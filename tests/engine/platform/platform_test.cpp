// The platform on its headless backend: launch, the clock, the lifecycle and picking by name.
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/node.h"
#include "engine/scene/view.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

namespace {

// Records what the platform asks of the game.
class RecordingApp : public Application {
  public:
    SurfaceAttributes surfaceAttributes() override {
        calls.push_back("surface");
        return {8, 8, 8, 8, 24, 8};
    }
    bool launchFinished() override {
        calls.push_back("launch");
        SceneManager::instance().setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
        return true;
    }
    void enteredBackground() override { calls.push_back("background"); }
    void enteredForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Adds nothing to the fixture; the subclass gives these tests a suite name of their own while they
// use its platform_, layer_ and helpers.
class HeadlessTest : public enginetest::EngineTest {};

}  // namespace

TEST_F(HeadlessTest, LaunchAsksForTheSurfaceThenStartsTheGame) {
    RecordingApp app;
    EXPECT_TRUE(platform_.launch());
    // The order matters as well as the calls: a graphics factory takes the surface attributes as
    // an argument, so they have to be known before the game starts.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"surface", "launch"}));
    EXPECT_FALSE(platform_.hasGraphics());
    EXPECT_EQ(SceneManager::instance().renderer(), nullptr);
    EXPECT_EQ(SceneManager::instance().view(), platform_.view());
}

TEST_F(HeadlessTest, LaunchWithoutAnApplicationFails) {
    // The fixture registers no application of its own, so launch has nothing to ask and must
    // report failure.
    EXPECT_EQ(Application::instance(), nullptr);
    EXPECT_FALSE(platform_.launch());
}

TEST_F(HeadlessTest, AFailingGraphicsFactoryLeavesFramesUndrawn) {
    PlatformOptions o;
    // Stands for a graphics setup that fails: the factory is given the size and attributes but
    // hands back no graphics object.
    o.graphics = [](int, int, const SurfaceAttributes&) { return nullptr; };
    HeadlessPlatform platform(o);
    RecordingApp app;
    EXPECT_TRUE(platform.launch());
    EXPECT_FALSE(platform.hasGraphics());
    // Frames are still counted without graphics, so a game's timing does not depend on whether
    // anything can be drawn.
    platform.step(2);
    EXPECT_EQ(platform.frameCount(), 2u);
}

TEST_F(HeadlessTest, EveryFrameIsExactlyASixtiethOfASecond) {
    runScene();
    // A node that adds up the time it is given.
    class Clock : public Node {
      public:
        float seen = 0;
        int frames = 0;
        void update(float dt) override {
            seen += dt;
            ++frames;
            EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        }
    };
    auto* clock = makeAutoreleased<Clock>();
    ASSERT_NE(clock, nullptr);
    clock->updateEveryFrame(true);
    layer_->addChild(clock);
    // Half a second at 60 frames a second is 0.5 * 60 = 30 updates, each given the same 1/60.
    platform_.advance(0.5);
    EXPECT_EQ(clock->frames, 30);
    // Thirty rounded floats are summed here, hence the tolerance; the platform's own clock is
    // compared as a double.
    EXPECT_NEAR(clock->seen, 0.5f, 1e-5);
    EXPECT_DOUBLE_EQ(platform_.now(), 0.5);
    platform_.step(30);
    EXPECT_DOUBLE_EQ(platform_.now(), 1.0);
}

TEST_F(HeadlessTest, BackgroundAndForegroundReachTheGameAndTheLog) {
    RecordingApp app;
    platform_.enterBackground();
    platform_.enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    auto ops = eventsOfType("lifecycle");
    // Stops the test here if an event is lacking, since the next lines index both.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text("op"), "background");
    EXPECT_EQ(ops[1].text("op"), "foreground");
}

TEST_F(HeadlessTest, PlatformsArePickedByNameAndMakeTheirViews) {
    // An unknown name gives null rather than falling back to some default platform.
    EXPECT_EQ(createPlatform("no-such-platform", {}), nullptr);
    auto platform = createPlatform("headless", options(1080, 1920));
    ASSERT_NE(platform, nullptr);
    EXPECT_STREQ(platform->name(), "headless");
    // The platform made last becomes the current one, taking the place of the fixture's platform_,
    // which is still alive.
    EXPECT_EQ(Platform::current(), platform.get());
    View* view = View::create("My Game");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->frameSize(), (Size{1080, 1920}));
    EXPECT_EQ(view->title(), "My Game");
    // Destroying the newer platform must make the fixture's platform_ current again, not leave a
    // null or dangling pointer.
    platform.reset();
    EXPECT_EQ(Platform::current(), &platform_);
}

TEST_F(HeadlessTest, TheApplicationRegistersItselfWhileItLives) {
    {
        // The inner scope ends the application's life before the last check, which expects the
        // registration to go with it.
        RecordingApp app;
        EXPECT_EQ(Application::instance(), &app);
    }
    EXPECT_EQ(Application::instance(), nullptr);
}
