// Running scenes: the first scene, the fade through black, the loop switch and the event log.
#include <gtest/gtest.h>

#include "engine/input/event_dispatcher.h"
#include "engine/schedule/scheduler.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

// Layers with names of their own in the global namespace, as the game's scenes have.
class TitleLayer : public Layer {
  public:
    static TitleLayer* create() { return makeAutoreleased<TitleLayer>(); }
};
// The counters show when a layer enters and leaves. The base class is called first in both
// overrides, so a count goes up only after the engine's own work for that step is done.
class PlayLayer : public Layer {
  public:
    static PlayLayer* create() { return makeAutoreleased<PlayLayer>(); }
    void onEnter() override {
        Layer::onEnter();
        ++entered;
    }
    void onExit() override {
        Layer::onExit();
        ++exited;
    }
    int entered = 0, exited = 0;
};

namespace {

// The layer class cannot be deduced when no out pointer is passed, so callers name it. The layer
// is the scene's only child, and the tests expect the scene to carry that layer's class name.
template <class L>
Scene* sceneWith(L** layerOut = nullptr) {
    Scene* scene = Scene::create();
    L* layer = L::create();
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
}

class SceneManagerTest : public enginetest::EngineTest {
  protected:
    SceneManager& manager = SceneManager::instance();
};

}  // namespace

TEST_F(SceneManagerTest, TheFirstSceneRunsAtOnceAndIsNamedAfterItsLayer) {
    // No frame is stepped before the checks, so the scene has to be running and its event logged
    // by the time this call returns.
    manager.runFirstScene(sceneWith<TitleLayer>());
    ASSERT_NE(manager.runningScene(), nullptr);
    EXPECT_TRUE(manager.runningScene()->isRunning());
    auto scenes = eventsOfType("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].text("name"), "TitleLayer");
}

TEST_F(SceneManagerTest, EngineClassesAreNamedWithoutTheirNamespace) {
    EXPECT_EQ(SceneManager::sceneName(sceneWith<Layer>()), "Layer");
    // With no layer inside, the name falls back to the class of the scene itself.
    EXPECT_EQ(SceneManager::sceneName(Scene::create()), "Scene");
}

TEST_F(SceneManagerTest, AFadeEntersTheNewSceneAtOnceAndReleasesTheOldAtItsEnd) {
    PlayLayer* oldLayer = nullptr;
    manager.runFirstScene(sceneWith<PlayLayer>(&oldLayer));
    platform_.step(1);
    Scene* oldScene = manager.runningScene();
    bool oldReleased = false;
    // The old scene's timer stands for everything it holds: it must never fire once it is gone.
    oldLayer->after(0.4f, [](float) {});
    // This extra reference keeps the layer alive after its scene lets it go, so its exit count and
    // reference count can still be read once the fade is over.
    RefPtr<Node> watch(oldLayer);

    PlayLayer* newLayer = nullptr;
    Scene* newScene = sceneWith<PlayLayer>(&newLayer);
    manager.replaceScene(newScene, 0.5f);
    EXPECT_EQ(newLayer->entered, 1) << "the new scene enters when the fade starts";
    EXPECT_TRUE(manager.inTransition());
    // During the fade both scenes are entered, yet the manager goes on naming the old one as
    // running until the end.
    EXPECT_EQ(manager.runningScene(), oldScene);
    auto transitions = eventsOfType("transition");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].text("to"), "PlayLayer");
    EXPECT_DOUBLE_EQ(transitions[0].number("duration"), 0.5);

    // After 29 frames 29/60 s, about 0.483 s, have passed. That is just short of 0.5 s, so the old
    // layer must not have left yet.
    platform_.step(29);
    EXPECT_TRUE(manager.inTransition());
    EXPECT_EQ(oldLayer->exited, 0);
    platform_.step(1);  // 30 frames of 1/60 s: the fade is over
    EXPECT_FALSE(manager.inTransition());
    EXPECT_EQ(manager.runningScene(), newScene);
    EXPECT_EQ(oldLayer->exited, 1);
    EXPECT_EQ(Scheduler::instance().timerCount(oldLayer), 0u);
    oldReleased = watch->referenceCount() == 1;  // only this test still holds it
    EXPECT_TRUE(oldReleased);
    EXPECT_EQ(eventsOfType("scene").back().text("name"), "PlayLayer");
    // The fade adds one event to that of the first scene. The overlap of the two scenes must not
    // log either of them twice.
    EXPECT_EQ(eventsOfType("scene").size(), 2u);
}

TEST_F(SceneManagerTest, ASecondReplacementCutsTheRunningFadeShort) {
    manager.runFirstScene(sceneWith<TitleLayer>());
    Scene* middle = sceneWith<PlayLayer>();
    manager.replaceScene(middle, 0.5f);
    platform_.step(5);
    Scene* last = sceneWith<TitleLayer>();
    // Only 5 of the first fade's 30 frames have run. The call ends that fade on the spot, which
    // makes the middle scene the running one without another step, and then starts a fade of its
    // own from there.
    manager.replaceScene(last, 0.5f);
    EXPECT_EQ(manager.runningScene(), middle);
    EXPECT_EQ(manager.nextScene(), last);
    // The second fade gets its full 0.5 s, or 30 frames, counted from its own start; the 5 frames
    // of the first do not shorten it.
    platform_.step(30);
    EXPECT_EQ(manager.runningScene(), last);
    EXPECT_FALSE(manager.inTransition());
}

TEST_F(SceneManagerTest, AStoppedLoopRunsNoFramesUntilStartedAgain) {
    runScene();
    int fired = 0;
    layer_->after(0.1f, [&](float) { ++fired; });
    manager.stopLoop();
    EXPECT_FALSE(manager.loopRunning());
    // These 60 frames would be a full second, ten times the timer's delay, so a timer that still
    // ran would surely have fired.
    platform_.step(60);
    EXPECT_EQ(fired, 0);
    manager.startLoop();
    // Six frames of 1/60 s make up the 0.1 s delay, so the timer fires within this step and just
    // once.
    platform_.step(6);
    EXPECT_EQ(fired, 1);
    auto ops = eventsOfType("lifecycle");
    // The exact count also shows that running a scene logs no lifecycle event of its own.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text("op"), "stop-loop");
    EXPECT_EQ(ops[1].text("op"), "start-loop");
}

TEST_F(SceneManagerTest, ResetDropsScenesTimersAndListeners) {
    runScene();
    layer_->after(1, [](float) {});
    EventDispatcher::instance().addListener(TouchListener::create(), layer_);
    // The count is taken after the scene, timer and listener exist, so the later comparison shows
    // that the reset really frees objects and does not merely forget its pointers to them.
    const std::size_t before = Ref::liveCount();
    manager.reset();
    EXPECT_EQ(manager.runningScene(), nullptr);
    EXPECT_EQ(EventDispatcher::instance().listenerCount(), 0u);
    EXPECT_LT(Ref::liveCount(), before);
}

TEST_F(SceneManagerTest, FrameSettingsAreKept) {
    manager.setFrameInterval(1.0f / 30);
    EXPECT_FLOAT_EQ(manager.frameInterval(), 1.0f / 30);
    manager.setFrameInterval(0);  // nonsense is ignored
    EXPECT_FLOAT_EQ(manager.frameInterval(), 1.0f / 30);
    manager.setDisplayStats(true);
    EXPECT_TRUE(manager.displayStats());
}
