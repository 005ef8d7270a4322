// Touch and key delivery: who is asked first, claiming, swallowing, pausing and fades.
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

namespace {

// Sends touches and keys through the fixture's platform_ and checks which listeners are called and
// in what order. listening builds a node under the layer or a given parent and attaches a listener
// that writes its name and the phase into log_; tap sends one whole gesture; a test then compares
// log_ with the exact sequence it expects. The dispatcher is a singleton and log_ belongs to the
// fixture, so a test that plays several rounds clears what the last round left. The constructor
// runs the scene first, since listeners on nodes outside the running scene hear nothing.
class InputTest : public enginetest::EngineTest {
  protected:
    InputTest() { runScene(); }

    // A node in the layer with a touch listener that logs under its name.
    Node* listening(const char* name, bool claims, bool swallows, Node* parent = nullptr,
                    int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        (parent ? parent : layer_)->addChild(n, z);
        auto* l = TouchListener::create();
        l->swallows = swallows;
        // The lambdas capture name as a bare pointer, so it has to outlive the listener; the
        // callers pass string literals.
        l->onBegan = [this, name, claims](Touch&) {
            log_.push_back(std::string(name) + " began");
            return claims;
        };
        l->onMoved = [this, name](Touch&) { log_.push_back(std::string(name) + " moved"); };
        l->onEnded = [this, name](Touch&) { log_.push_back(std::string(name) + " ended"); };
        EventDispatcher::instance().addListener(l, n);
        return n;
    }

    void tap() {
        platform_.touch(TouchPhase::Began, {100, 100});
        platform_.touch(TouchPhase::Moved, {110, 100});
        platform_.touch(TouchPhase::Ended, {110, 100});
    }

    std::vector<std::string> log_;
    using Log = std::vector<std::string>;
};

}  // namespace

TEST_F(InputTest, TheNodeDrawnOnTopIsAskedFirst) {
    listening("low", false, false);
    // Z-order decides first, then insertion: high has z 3, and middle was added after low at z 0,
    // so from front to back they are high, middle, low.
    listening("high", false, false, nullptr, 3);
    listening("middle", false, false);
    platform_.touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(log_, (Log{"high began", "middle began", "low began"}));
}

TEST_F(InputTest, ReorderingChangesWhoIsAskedFirst) {
    Node* first = listening("first", false, false);
    listening("second", false, false);
    // Without this call second would be asked first, as the later of two nodes with equal z-order.
    first->setZOrder(0);  // now the newest of z-order 0: drawn on top
    platform_.touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(log_, (Log{"first began", "second began"}));
}

TEST_F(InputTest, ClaimingAndSwallowingDecideWhoFollowsTheTouch) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows;
        Log expected;
    };
    // In the last row top returns false from onBegan, so its swallows flag has no effect: bottom
    // is still asked and claims, and top hears neither the move nor the end.
    const Case cases[] = {
        {"claimed and swallowed", true, true, {"top began", "top moved", "top ended"}},
        {"claimed, not swallowed",
         true,
         false,
         {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
        {"not claimed: swallowing does not apply",
         false,
         true,
         {"top began", "bottom began", "bottom moved", "bottom ended"}},
    };
    for (const Case& c : cases) {
        // The rows share one dispatcher and layer, so both are emptied here. top is then added
        // after bottom at the same z-order and is asked first.
        EventDispatcher::instance().reset();
        layer_->removeAllChildren();
        log_.clear();
        listening("bottom", true, false);
        listening("top", c.topClaims, c.topSwallows);
        tap();
        EXPECT_EQ(log_, c.expected) << c.what;
    }
}

TEST_F(InputTest, PausingANodesListenersLeavesItsChildrenListening) {
    Node* parent = listening("parent", true, false);
    listening("child", true, false, parent);
    // The pause covers this node's own listeners, not its subtree. The child does not swallow, so
    // a parent that still listened would show up in the log.
    EventDispatcher::instance().pauseListenersOf(parent);
    EXPECT_TRUE(EventDispatcher::instance().listenersPausedOf(parent));
    tap();
    EXPECT_EQ(log_, (Log{"child began", "child moved", "child ended"}));
    log_.clear();
    EventDispatcher::instance().resumeListenersOf(parent);
    platform_.touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(log_, (Log{"child began", "parent began"}));
}

TEST_F(InputTest, ATouchClaimedBeforeAPauseIsNotDeliveredDuringIt) {
    Node* n = listening("n", true, false);
    platform_.touch(TouchPhase::Began, {1, 1});
    // n already holds the touch, and both the move and the end fall inside the pause. The touch is
    // used up unheard, so resuming does not hand n the rest of it.
    EventDispatcher::instance().pauseListenersOf(n);
    platform_.touch(TouchPhase::Moved, {2, 1});
    platform_.touch(TouchPhase::Ended, {2, 1});
    EventDispatcher::instance().resumeListenersOf(n);
    platform_.touch(TouchPhase::Moved, {3, 1});  // the touch is over: nothing follows it
    EXPECT_EQ(log_, (Log{"n began"}));
}

TEST_F(InputTest, NoInputReachesAnySceneDuringAFade) {
    listening("old", true, false);
    int keys = 0;
    auto* keyListener = KeyListener::create();
    keyListener->onPressed = [&](KeyCode) { ++keys; };
    EventDispatcher::instance().addListener(keyListener, layer_);

    Scene* next = Scene::create();
    Layer* nextLayer = Layer::create();
    next->addChild(nextLayer);
    auto* l = TouchListener::create();
    // Only onBegan is set, so a whole tap adds a single entry to the log.
    l->onBegan = [this](Touch&) {
        log_.push_back("new began");
        return true;
    };
    EventDispatcher::instance().addListener(l, nextLayer);
    SceneManager::instance().replaceScene(next, 0.5f);

    // Input is sent before each step, so the taps fall after 0 to 28 frames of the half-second
    // fade. The step after the loop is the thirtieth, and from then on the new scene is heard.
    for (int frame = 0; frame < 29; ++frame) {
        tap();
        platform_.key(KeyCode::Back, true);
        platform_.step(1);
    }
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(keys, 0);
    platform_.step(1);
    tap();
    EXPECT_EQ(log_, (Log{"new began"}));
}

TEST_F(InputTest, ATouchLocationIsInDesignUnitsWithYUp) {
    // On a 2048 x 1536 screen one design unit is 1.5 pixels.
    View* wide = View::createWithFrame("wide", {2048, 1536});
    SceneManager::instance().setView(wide);
    Vec2 seen, start;
    auto* l = TouchListener::create();
    l->onBegan = [&](Touch&) { return true; };
    l->onMoved = [&](Touch& t) {
        seen = t.location();
        start = t.startLocation();
    };
    EventDispatcher::instance().addListener(l, layer_);
    platform_.touch(TouchPhase::Began, {0, 1536});
    // Pixels count down from the top and design units up from the bottom: x is 300 / 1.5 = 200 and
    // y is (1536 - 36) / 1.5 = 1000. The start at pixel (0, 1536) is the bottom left corner, so it
    // becomes (0, 0).
    platform_.touch(TouchPhase::Moved, {300, 36});
    EXPECT_NEAR(seen.x, 200, 1e-3);
    EXPECT_NEAR(seen.y, 1000, 1e-3);
    EXPECT_NEAR(start.x, 0, 1e-3);
    EXPECT_NEAR(start.y, 0, 1e-3);
}

TEST_F(InputTest, AListenerMayRemoveTheNodesBelowItWhileTouched) {
    Node* below = listening("below", true, false);
    auto* l = TouchListener::create();
    l->onBegan = [&](Touch&) {
        log_.push_back("remover began");
        // below is next in line for this same touch and would claim it. Taking it out in the
        // middle of the delivery must keep it from being asked.
        below->removeFromParent();
        return true;
    };
    Node* top = Node::create();
    layer_->addChild(top);
    EventDispatcher::instance().addListener(l, top);
    platform_.touch(TouchPhase::Began, {1, 1});
    platform_.step(1);
    EXPECT_EQ(log_, (Log{"remover began"}));
    // The listener left is the remover's own; the one on below went with its node.
    EXPECT_EQ(EventDispatcher::instance().listenerCount(), 1u);
}

TEST_F(InputTest, ListenersOfNodesOutsideTheRunningSceneHearNothing) {
    Node* loose = Node::create();
    // Holds the node, which has no parent to keep it, so the silence comes from its being outside
    // the scene and not from its having been destroyed.
    RefPtr<Node> keep(loose);
    auto* l = TouchListener::create();
    l->onBegan = [&](Touch&) {
        log_.push_back("loose");
        return true;
    };
    EventDispatcher::instance().addListener(l, loose);
    platform_.touch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(log_.empty());
}

TEST_F(InputTest, EveryKeyListenerHearsTheBackKeyInDrawOrder) {
    std::vector<std::string> heard;
    for (const char* name : {"a", "b"}) {
        Node* n = Node::create();
        layer_->addChild(n);
        auto* k = KeyListener::create();
        // onPressed returns nothing, so a key cannot be claimed: b, added later and drawn on top,
        // hears it first and a hears it too.
        k->onPressed = [&heard, name](KeyCode c) {
            heard.push_back(std::string(name) + (c == KeyCode::Back ? " back" : " other"));
        };
        k->onReleased = [&heard, name](KeyCode) { heard.push_back(std::string(name) + " up"); };
        EventDispatcher::instance().addListener(k, n);
    }
    platform_.key(KeyCode::Back, true);
    platform_.key(KeyCode::Back, false);
    EXPECT_EQ(heard, (Log{"b back", "a back", "b up", "a up"}));
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
}
