// Actions: values along the way, the back eases, leftover time and nodes removed by their actions.
#include "engine/action/actions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/node.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

namespace {

// Each test starts with a running scene and one node on its layer. Actions given to the node with
// run() advance as platform_ steps frames, sixty to the second, while a few tests call start() and
// step() on an action themselves to choose the time slices.
class ActionTest : public enginetest::EngineTest {
  protected:
    ActionTest() {
        runScene();
        node_ = Node::create();
        layer_->addChild(node_);
    }
    Node* node_ = nullptr;
};

// The curves written out on their own, from the usual back-ease definitions.
float backOutReference(float t) {
    // u runs from -1 to 0, so the curve is 0 at t = 0 and 1 at t = 1. At t = 0.75, u is -0.25 and
    // the result is about 1.064, already past the end.
    const double s = 1.70158, u = t - 1.0;
    return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
}
float backInOutReference(float t) {
    // The in-out form uses a larger overshoot constant than the plain one, because each half
    // covers only half of the range.
    const double s = 1.70158 * 1.525;
    if (t < 0.5) {
        const double u = 2.0 * t;
        return static_cast<float>(0.5 * u * u * ((s + 1) * u - s));
    }
    // The second half has u from -1 to 0. At t = 0.5 both halves give 0.5, so the curve has no
    // jump where they meet.
    const double u = 2.0 * t - 2;
    return static_cast<float>(0.5 * (u * u * ((s + 1) * u + s) + 2));
}

}  // namespace

TEST_F(ActionTest, EachActionAtItsStartMiddleAndEnd) {
    // make builds a new action for each row, and read picks the one property that row checks. The
    // three numbers are that property's values before the first frame, after half a second and
    // after a full second.
    struct Case {
        const char* what;
        std::function<TimedAction*()> make;
        std::function<float(Node*)> read;
        float start, middle, end;
    };
    const Case cases[] = {
        {"move x",
         [] {
             return moveTo(1, {100, -40});
         },
         [](Node* n) { return n->position().x; }, 10, 55, 100},
        {"move y",
         [] {
             return moveTo(1, {100, -40});
         },
         [](Node* n) { return n->position().y; }, 20, -10, -40},
        {"uniform scale", [] { return scaleTo(1, 3); }, [](Node* n) { return n->scaleY(); }, 2,
         2.5f, 3},
        {"scale x", [] { return scaleTo(1, 0.5f, 4); }, [](Node* n) { return n->scaleX(); }, 1,
         0.75f, 0.5f},
        {"scale y", [] { return scaleTo(1, 0.5f, 4); }, [](Node* n) { return n->scaleY(); }, 2, 3,
         4},
        {"rotate by", [] { return rotateBy(1, -20); }, [](Node* n) { return n->rotation(); }, 30,
         20, 10},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        // These are the starting values behind the rows: x goes from 10 to 100 and is 55 halfway,
        // y goes from 20 to -40 and is -10 halfway, and a turn of -20 from 30 passes 20 and ends
        // at 10.
        n->setPosition(10, 20);
        n->setScale(1, 2);
        // This row needs both axes equal at the start, so 2 to 3 reads 2.5 halfway.
        if (std::string(c.what) == "uniform scale") n->setScale(2);
        n->setRotation(30);
        layer_->addChild(n);
        n->run(c.make());
        // Read before any frame has passed: run() alone must not move the node.
        EXPECT_NEAR(c.read(n), c.start, 1e-4) << c.what;
        platform_.step(30);
        EXPECT_NEAR(c.read(n), c.middle, 1e-3) << c.what;
        platform_.step(30);
        EXPECT_NEAR(c.read(n), c.end, 1e-4) << c.what;
        EXPECT_EQ(n->runningActionCount(), 0u) << c.what << " is dropped once done";
        platform_.step(10);
        EXPECT_NEAR(c.read(n), c.end, 1e-4) << c.what << " stays at its end";
    }
}

TEST_F(ActionTest, TheBackEasesFollowTheirCurves) {
    // The samples include both ends and 0.5, where the in-out curve changes from one formula to
    // the other.
    for (float t : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f}) {
        EXPECT_NEAR(backOut(t), backOutReference(t), 1e-5) << t;
        EXPECT_NEAR(backInOut(t), backInOutReference(t), 1e-5) << t;
    }
    // Out overshoots before settling; in-out first pulls back below its start.
    EXPECT_GT(backOut(0.7f), 1.0f);
    EXPECT_LT(backInOut(0.15f), 0.0f);
    EXPECT_GT(backInOut(0.85f), 1.0f);
}

TEST_F(ActionTest, AnEasedMoveOvershootsAndEndsOnItsTarget) {
    node_->run(easeBackOut(moveTo(1, {100, 0})));
    platform_.step(45);  // 0.75 s
    // About 106.4, as the curve stands at 1.064 three quarters of the way through.
    EXPECT_NEAR(node_->position().x, 100 * backOutReference(0.75f), 1e-2);
    EXPECT_GT(node_->position().x, 100);
    platform_.step(15);
    EXPECT_NEAR(node_->position().x, 100, 1e-4);

    Node* other = Node::create();
    layer_->addChild(other);
    other->run(easeBackInOut(moveTo(0.5f, {0, 200})));
    platform_.step(6);  // 0.1 s of 0.5 s
    // 0.1 s of 0.5 s is t = 0.2, where the curve is about -0.093, so y is near -18.5 before it
    // turns towards 200.
    EXPECT_NEAR(other->position().y, 200 * backInOutReference(0.2f), 1e-2);
    EXPECT_LT(other->position().y, 0);
    platform_.step(24);
    EXPECT_NEAR(other->position().y, 200, 1e-4);
}

TEST_F(ActionTest, ASequenceHandsLeftoverTimeToItsNextPart) {
    // Stepped by hand, without the frame clock. Two steps of 0.2 s make 0.4 s: the first move
    // takes 0.25 s, and the remaining 0.15 s is 0.6 of the second, so y is 6. The third step needs
    // only 0.1 s of its 0.2 s and returns the rest.
    Action* s = sequence({moveTo(0.25f, {10, 0}), moveTo(0.25f, {10, 10})});
    s->start(node_);
    s->step(0.2f);
    s->step(0.2f);  // 0.15 s into the second move
    EXPECT_NEAR(node_->position().x, 10, 1e-5);
    EXPECT_NEAR(node_->position().y, 6, 1e-4);
    EXPECT_FALSE(s->isDone());
    EXPECT_NEAR(s->step(0.2f), 0.1f, 1e-5) << "a finished sequence gives back what it did not use";
    EXPECT_TRUE(s->isDone());
}

TEST_F(ActionTest, RepeatForeverDoesNotDriftOverManyRounds) {
    // Rounds of 0.3 s stepped 0.2 s at a time never end on a step boundary.
    Action* spin = repeatForever(rotateBy(0.3f, 30));
    spin->start(node_);
    // Twenty rounds of 30 degrees make 600. If the time left over at the end of a round were lost,
    // each round would take two whole steps and the total would be only 450.
    for (int i = 0; i < 30; ++i) spin->step(0.2f);  // 6 s: twenty rounds
    EXPECT_NEAR(node_->rotation(), 600, 1e-2);
    EXPECT_FALSE(spin->isDone());

    Node* pulse = Node::create();
    layer_->addChild(pulse);
    pulse->run(repeatForever(sequence({scaleTo(0.5f, 0.9f), scaleTo(0.5f, 1)})));
    // 615 frames are 10.25 s and a pulse lasts 1 s, so this stops halfway through the first
    // scaling, between 1 and 0.9.
    platform_.step(60 * 10 + 15);  // ten pulses and a quarter
    EXPECT_NEAR(pulse->scaleX(), 0.95f, 1e-3);
    EXPECT_EQ(pulse->runningActionCount(), 1u);
}

TEST_F(ActionTest, RepeatingAnInstantActionRunsItOnceAFrame) {
    int calls = 0;
    // An instant action uses up no time, so repeating it until the frame's time is spent would
    // never end. One call a frame is the rule.
    node_->run(repeatForever(callFunction([&] { ++calls; })));
    platform_.step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, ANodeRemovingItselfInASequenceIsReleasedAfterTheFrame) {
    // Counted before the star exists, so coming back to this number shows that the star and all
    // its actions were released.
    const std::size_t live = Ref::liveCount();
    Node* star = Node::create();
    layer_->addChild(star);
    bool after = false;
    // The move and the delay take one second together, so the star is still there after 59 frames
    // and removes itself in the 60th. The function placed after the removal must not run.
    star->run(sequence({moveTo(0.5f, {300, 400}), delay(0.5f), removeSelf(),
                        callFunction([&] { after = true; })}));
    platform_.step(59);
    EXPECT_EQ(star->parent(), layer_);
    platform_.step(1);
    EXPECT_EQ(layer_->childNamed(""), node_) << "only the fixture's node is left";
    EXPECT_EQ(layer_->children().size(), 1u);
    EXPECT_FALSE(after) << "a cleaned-up node runs nothing more";
    EXPECT_EQ(Ref::liveCount(), live) << "the star and its actions are gone";
    platform_.step(5);  // nothing left to touch the freed node
}

TEST_F(ActionTest, SeveralActionsRunSideBySide) {
    node_->run(moveTo(1, {60, 0}));
    node_->run(rotateBy(0.5f, 90));
    node_->run(repeatForever(scaleTo(1, 2)));
    EXPECT_EQ(node_->runningActionCount(), 3u);
    // Half a second finishes the rotation, which is dropped. The move is halfway and the repeated
    // scaling never ends, so two actions are left.
    platform_.step(30);
    EXPECT_NEAR(node_->position().x, 30, 1e-3);
    EXPECT_NEAR(node_->rotation(), 90, 1e-3);
    EXPECT_EQ(node_->runningActionCount(), 2u);
}

TEST_F(ActionTest, StoppingFromInsideAnActionIsSafe) {
    Node* other = Node::create();
    // Holds a reference, so the node can still be asked for its parent after it has been removed
    // from the layer.
    RefPtr<Node> watch(other);
    layer_->addChild(other);
    other->run(moveTo(1, {100, 0}));
    // One action stops everything on both nodes, itself included, in the middle of the tick.
    node_->run(sequence({delay(0.1f), callFunction([&] {
                             other->stopActions();
                             node_->stopActions();
                             other->removeFromParent();
                         }),
                         moveTo(1, {500, 500})}));
    platform_.step(30);
    EXPECT_EQ(node_->runningActionCount(), 0u);
    // The last move of the sequence never started, since the sequence was stopped by its own
    // function.
    EXPECT_EQ(node_->position(), (Vec2{0, 0}));
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(ActionTest, ActionsOfANodeOffStageWaitAndAStartedActionBeginsNextFrame) {
    Node* waiting = Node::create();
    waiting->run(moveTo(0.5f, {50, 0}));
    // Keeps the node alive through the frames in which it has no parent.
    RefPtr<Node> keep(waiting);
    platform_.step(30);
    EXPECT_EQ(waiting->position(), (Vec2{0, 0}));
    layer_->addChild(waiting);
    platform_.step(15);
    // The 30 frames off stage would have been enough to finish the move. Only the 15 frames since
    // it was added count, which is half of the 0.5 s, so x is 25.
    EXPECT_NEAR(waiting->position().x, 25, 1e-3);
}
