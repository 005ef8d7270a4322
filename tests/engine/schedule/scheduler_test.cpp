// One-shot timers and per-frame updates: the right frame, once, and never for a node that left.
#include "engine/schedule/scheduler.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

namespace {

// Every test starts with a scene already running, so a node added to layer_ runs at once and its
// timers count from the next step.
class SchedulerTest : public enginetest::EngineTest {
  protected:
    SchedulerTest() { runScene(); }
};

}  // namespace

TEST_F(SchedulerTest, ATimerFiresOnceOnTheFrameItsTimeIsUp) {
    struct Case {
        float delay;  // seconds
        int frame;    // of 1/60 s
    };
    // At 60 frames a second 0.5 s is 30 frames. A delay between two frames waits for the later
    // one: 0.31 s is 18.6 frames, so it fires on frame 19. A zero delay still waits for frame 1
    // and does not fire inside after().
    for (Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.1f, 6}, Case{1.0f / 60, 1}, Case{0, 1},
                   Case{0.31f, 19}}) {
        int calls = 0, firedOn = -1;
        float elapsed = 0;
        Node* n = Node::create();
        layer_->addChild(n);
        n->after(c.delay, [&](float e) {
            ++calls;
            elapsed = e;
        });
        // The loop runs well past the longest delay, 60 frames, so a timer that repeated would
        // push calls above 1.
        for (int frame = 1; frame <= 120; ++frame) {
            platform_.step(1);
            if (calls == 1 && firedOn < 0) firedOn = frame;
        }
        EXPECT_EQ(calls, 1) << c.delay;
        EXPECT_EQ(firedOn, c.frame) << c.delay;
        // The callback gets the time really counted, not the delay asked for: the 0.31 s timer is
        // given 19/60, about 0.317 s.
        EXPECT_NEAR(elapsed, c.frame / 60.0f, 1e-4) << "called with the time it counted";
        // The callback refers to this round's locals, so its node goes before they do.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ATimerCountsOnlyWhileItsNodeRuns) {
    Node* n = Node::create();
    // The test's own reference keeps the node alive during the stretches when it has no parent.
    RefPtr<Node> keep(n);
    int calls = 0;
    n->after(0.5f, [&](float) { ++calls; });
    platform_.step(60);  // not in the running scene yet
    EXPECT_EQ(calls, 0);
    layer_->addChild(n);
    platform_.step(20);
    n->removeFromParent(false);  // off stage without cleanup: the timer waits
    platform_.step(60);
    layer_->addChild(n);
    // 20 frames before the break and 9 after it make 29, one short of the 30 that 0.5 s needs. The
    // 60 frames spent off stage add nothing.
    platform_.step(9);
    EXPECT_EQ(calls, 0);
    platform_.step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ATimerNeverFiresAfterItsNodeLeftWithCleanup) {
    Node* n = Node::create();
    layer_->addChild(n);
    int calls = 0;
    n->after(0.5f, [&](float) { ++calls; });
    platform_.step(10);
    // The timer has counted 10 of its 30 frames here, and the 60 that follow would be more than
    // enough to set it off.
    n->removeFromParent();
    platform_.step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Scheduler::instance().timerCount(n), 0u);
}

TEST_F(SchedulerTest, CallbacksMayRemoveNodesAndStartTimers) {
    Node* a = Node::create();
    Node* b = Node::create();
    layer_->addChild(a);
    layer_->addChild(b);
    std::vector<std::string> order;
    // Both timers are due on frame 6 and a's was started first. The callback goes on using its
    // captures after its node has left, so the scheduler has to keep the callback alive until it
    // returns.
    a->after(0.1f, [&](float) {
        order.push_back("a");
        a->removeFromParent();  // its own node, while its callback runs
        b->removeFromParent();  // and a node whose timer is due in this same frame
        // Even with no delay this one waits for frame 7, so a callback that starts timers cannot
        // prolong the frame it runs in.
        layer_->after(0, [&](float) { order.push_back("started by a"); });
    });
    b->after(0.1f, [&](float) { order.push_back("b"); });
    platform_.step(6);
    EXPECT_EQ(order, (std::vector<std::string>{"a"})) << "timers started now count from next frame";
    platform_.step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "started by a"}));
}

TEST_F(SchedulerTest, EveryFrameUpdatesRunWhileEnabledAndRunning) {
    class Counter : public Node {
      public:
        int frames = 0;
        void update(float) override { ++frames; }
    };
    RefPtr<Counter> c(makeAutoreleased<Counter>());
    ASSERT_TRUE(c);
    // Enabling before the node is on stage is remembered: addChild alone starts the updates later.
    c->updateEveryFrame(true);
    platform_.step(3);
    EXPECT_EQ(c->frames, 0) << "not running yet";
    layer_->addChild(c.get());
    platform_.step(3);
    EXPECT_EQ(c->frames, 3);
    c->updateEveryFrame(false);
    platform_.step(3);
    EXPECT_EQ(c->frames, 3);
    c->updateEveryFrame(true);
    c->removeFromParent();  // cleanup ends its updates too
    EXPECT_NO_FATAL_FAILURE(platform_.step(3));
}
