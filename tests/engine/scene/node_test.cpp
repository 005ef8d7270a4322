// The scene graph: order, geometry, colour cascade, lifecycle and ownership of nodes.
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/schedule/scheduler.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

namespace {

// Builds small node trees and checks what they report about draw order, bounds, displayed colour,
// lifecycle calls and ownership. Tests about entering, leaving or acting on stage first call the
// fixture's runScene, which gives them a running scene and layer; the others work on detached
// trees. Nodes come from create calls that leave their reference with the shared autorelease pool,
// so a node lasts past a drain if a parent or a RefPtr holds it. Where a test drains the pool as
// its last step, it touches none of its nodes afterwards.
std::vector<std::string> drawOrder(Node* root) {
    std::vector<std::string> names;
    root->walkInDrawOrder([&](Node* n) { names.push_back(n->name()); });
    return names;
}

Node* named(const char* name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// Counts colour refreshes and records its lifecycle calls.
class Recorder : public Node {
  public:
    // The log is borrowed, so it must outlive the node's time in a running scene. With null,
    // entering and leaving go unrecorded.
    static Recorder* create(std::string name, std::vector<std::string>* log) {
        auto* r = makeAutoreleased<Recorder>();
        r->setName(std::move(name));
        r->log_ = log;
        return r;
    }
    // Logs before handing on to Node, which enters the children, so a parent's line comes ahead of
    // its children's.
    void onEnter() override {
        if (log_) log_->push_back("enter " + name());
        Node::onEnter();
    }
    // Logs after Node has taken the children out, the mirror of onEnter. Logging first would put
    // "exit outer" ahead of "exit inner".
    void onExit() override {
        Node::onExit();
        if (log_) log_->push_back("exit " + name());
    }
    int colorUpdates = 0;

  protected:
    // Replaces Node's refresh instead of extending it. Displayed opacity does not depend on it:
    // the cascade test reads correct values from these recorders.
    void updateColor() override { ++colorUpdates; }

  private:
    std::vector<std::string>* log_ = nullptr;
};

class NodeTest : public enginetest::EngineTest {};

}  // namespace

TEST_F(NodeTest, EqualZOrdersDrawInArrivalOrderAndNegativeZBeforeTheParent) {
    Node* root = named("root");
    root->addChild(named("a"));
    root->addChild(named("b"));
    root->addChild(named("under"), -1);
    root->addChild(named("c"));
    root->addChild(named("top"), 5);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"under", "root", "a", "b", "c", "top"}));
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, ReorderingMakesTheNodeTheNewestOfItsZOrder) {
    Node* root = named("root");
    Node* a = named("a");
    Node* b = named("b");
    Node* c = named("c");
    root->addChild(a, 1);
    root->addChild(b, 1);
    root->addChild(c, 2);
    a->setZOrder(1);  // same z-order, but now newest among them
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "b", "a", "c"}));
    // c drops from 2 to 1 and becomes the newest there, which is the place it was drawn in
    // already, so the order stays b, a, c.
    c->setZOrder(1);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "b", "a", "c"}));
    // b goes from first to last of the three although its z-order number does not change.
    b->setZOrder(1);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "a", "c", "b"}));
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, BoundingBoxInParentSpace) {
    struct Case {
        const char* what;
        Size content;
        Vec2 anchor, position;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // Each expected rectangle is x, y, width, height in the parent. For "scale then turn" the
    // anchor (1, 1) puts the content at x -100..0, y -50..0; doubling x gives -200..0; a clockwise
    // quarter turn maps (x, y) to (y, -x), giving x -50..0, y 0..200. Turning first and scaling
    // after would give a 100 x 100 box instead.
    const Case cases[] = {
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, {200, 300}, 1, 1, 0, {150, 275, 100, 50}},
        {"lower-left anchor", {100, 50}, {0, 0}, {200, 300}, 1, 1, 0, {200, 300, 100, 50}},
        {"scaled about the anchor",
         {100, 50},
         {0.5f, 0.5f},
         {0, 0},
         2,
         0.5f,
         0,
         {-100, -12.5f, 200, 25}},
        {"negative scale flips", {100, 50}, {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
        {"quarter turn clockwise",
         {100, 50},
         {0.5f, 0.5f},
         {10, 20},
         1,
         1,
         90,
         {-15, -30, 50, 100}},
        // Clockwise on a y-up screen: the right edge swings down.
        {"quarter turn about a corner", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"scale then turn", {100, 50}, {1, 1}, {0, 0}, 2, 1, 90, {-50, 0, 50, 200}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(c.content);
        n->setAnchor(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        const Rect r = n->boundsInParent();
        // The tolerance absorbs floating-point error, since the sine and cosine of a quarter turn
        // need not come out as exact 1 and 0.
        EXPECT_NEAR(r.minX(), c.expected.minX(), 1e-3) << c.what;
        EXPECT_NEAR(r.minY(), c.expected.minY(), 1e-3) << c.what;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3) << c.what;
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3) << c.what;
    }
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, PointsConvertBetweenWorldAndNestedNodeSpace) {
    Node* parent = Node::create();
    parent->setAnchor({0, 0});
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);

    // The child's lower-left corner: anchor offset (-5, -5), turned clockwise to (-5, 5), moved
    // to (5, 5) in the parent, then doubled and moved to the world.
    const Vec2 world = child->toWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 110, 1e-3);
    EXPECT_NEAR(world.y, 110, 1e-3);
    const Vec2 back = child->toNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    // Undoes the move, then the scale: (130 - 100) / 2 = 15 and (120 - 100) / 2 = 10.
    const Vec2 inParent = parent->toNodeSpace({130, 120});
    EXPECT_NEAR(inParent.x, 15, 1e-3);
    EXPECT_NEAR(inParent.y, 10, 1e-3);
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, OpacityCascadesAndRefreshesEveryNodeBelow) {
    Recorder* parent = Recorder::create("parent", nullptr);
    Recorder* child = Recorder::create("child", nullptr);
    Recorder* grandchild = Recorder::create("grandchild", nullptr);
    child->addChild(grandchild);
    child->setOpacity(128);
    EXPECT_EQ(grandchild->displayedOpacity(), 128);

    parent->setOpacity(128);
    // Read after the parent's own change, so a higher count later can come from the join alone.
    const int before = grandchild->colorUpdates;
    parent->addChild(child);  // joining a half-transparent parent changes what it shows
    // 128 * 128 / 255 is 64.25, shown as 64. The grandchild's own opacity is a full 255, so it
    // shows the same 64.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(grandchild->displayedOpacity(), 64);
    EXPECT_GT(grandchild->colorUpdates, before);

    const int beforeParentChange = grandchild->colorUpdates;
    parent->setOpacity(255);
    // The cascade changes what is displayed and leaves the node's own setting alone, which is why
    // the child returns to 128 once its parent is opaque.
    EXPECT_EQ(child->opacity(), 128);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(grandchild->displayedOpacity(), 128);
    EXPECT_GT(grandchild->colorUpdates, beforeParentChange);

    parent->setOpacity(0);
    EXPECT_EQ(grandchild->displayedOpacity(), 0);
    EXPECT_EQ(grandchild->opacity(), 255);
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, ColourCascadesLikeOpacity) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Each channel is multiplied on its own: 255 * 128 / 255 = 128, 0 * 255 / 255 = 0 and 128 *
    // 255 / 255 = 128.
    EXPECT_EQ(child->displayedColor(), (Color3B{128, 0, 128}));
    EXPECT_EQ(child->color(), (Color3B{128, 255, 255}));
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, ANodeIsShownOnScreenOnlyWhenItAndEveryNodeAboveItAreVisible) {
    struct Case {
        const char* what;
        bool grandparent, parent, self, shown;
    };
    const Case cases[] = {
        {"all visible", true, true, true, true},
        {"itself hidden", true, true, false, false},
        {"its parent hidden", true, false, true, false},
        {"the root hidden", false, true, true, false},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so no visibility flag carries over from the one before.
        Node* root = Node::create();
        Node* parent = Node::create();
        Node* self = Node::create();
        root->addChild(parent);
        parent->addChild(self);
        root->setVisible(c.grandparent);
        parent->setVisible(c.parent);
        self->setVisible(c.self);
        EXPECT_EQ(self->shownOnScreen(), c.shown) << c.what;
    }
    // The answer comes from the visibility flags up the chain of parents; neither this node nor
    // the trees above belong to a running scene.
    EXPECT_TRUE(Node::create()->shownOnScreen()) << "a visible node with no parent";
}

TEST_F(NodeTest, EnterRunsParentFirstAndExitChildrenFirst) {
    runScene();
    // Both recorders keep a pointer to this vector. They have left the scene before it goes out of
    // scope, so no lifecycle call writes to it afterwards.
    std::vector<std::string> log;
    Recorder* outer = Recorder::create("outer", &log);
    // outer is not running yet, so adding inner logs nothing. Both enter lines come when outer
    // joins the running layer.
    outer->addChild(Recorder::create("inner", &log));
    layer_->addChild(outer);
    EXPECT_TRUE(outer->isRunning());
    outer->removeFromParent();
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter outer", "enter inner", "exit inner", "exit outer"}));
}

TEST_F(NodeTest, RemovalWithCleanupDropsActionsTimersAndListenersOfTheWholeBranch) {
    runScene();
    Node* branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    layer_->addChild(branch);
    leaf->run(moveTo(1, {5, 5}));
    leaf->after(1, [](float) {});
    EventDispatcher::instance().addListener(TouchListener::create(), leaf);
    // Holds the branch, and through it the leaf, so both can still be questioned once the layer
    // has let go.
    RefPtr<Node> keep(branch);

    // Called on the branch while the action, timer and listener all belong to the leaf, so the
    // cleanup has to reach down the tree.
    branch->removeFromParent(true);
    EXPECT_EQ(leaf->runningActionCount(), 0u);
    EXPECT_EQ(Scheduler::instance().timerCount(leaf), 0u);
    EXPECT_EQ(EventDispatcher::instance().listenerCount(), 0u);
    EXPECT_EQ(branch->parent(), nullptr);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsForWhenTheNodeReturns) {
    runScene();
    Node* n = Node::create();
    layer_->addChild(n);
    n->run(moveTo(1, {60, 0}));
    // The node has no parent between the two addChild calls, so this reference keeps it alive
    // meanwhile.
    RefPtr<Node> keep(n);
    n->removeFromParent(false);
    platform_.step(30);
    EXPECT_EQ(n->position(), (Vec2{0, 0})) << "actions wait while the node is off stage";
    layer_->addChild(n);
    platform_.step(30);
    // Half of the one-second move to x = 60 has run after 30 steps on stage. Had the 30 steps off
    // stage counted as well, x would be 60.
    EXPECT_NEAR(n->position().x, 30, 1e-3);
}

TEST_F(NodeTest, TheTreeOwnsItsNodesAndCountsThem) {
    // The baseline is taken before the block and compared after it, once keep has released the
    // root and the root its children.
    const std::size_t live = Ref::liveCount();
    {
        Node* root = Node::create();
        RefPtr<Node> keep(root);
        Node* a = named("a");
        a->setTag(7);
        root->addChild(a);
        a->addChild(Node::create());
        root->addChild(named("b"));
        // Gives up the pool's references, leaving keep and the tree as the owners. Without this
        // the nodes would still be alive at the final count.
        AutoreleasePool::instance().drain();
        // The count includes the node it is asked of: root, a, a's unnamed child and b.
        EXPECT_EQ(root->nodeCount(), 4u);
        EXPECT_EQ(root->childNamed("b")->name(), "b");
        EXPECT_EQ(root->childTagged(7), a);
        EXPECT_EQ(root->childNamed("nobody"), nullptr);
        // Takes a's child along, so 4 nodes become 2. Nothing but the tree owned a, so its pointer
        // must not be used from here on.
        root->removeChild(a);
        EXPECT_EQ(root->nodeCount(), 2u);
    }
    EXPECT_EQ(Ref::liveCount(), live);
}

TEST_F(NodeTest, AChildWithAParentIsNotAddedTwice) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // This second add is refused: the child stays with its first parent instead of moving over.
    second->addChild(child);
    EXPECT_EQ(child->parent(), first);
    EXPECT_TRUE(second->children().empty());
    AutoreleasePool::instance().drain();
}

TEST_F(NodeTest, SceneAndLayerFillTheVisibleArea) {
    runScene();
    // The fixture's surface and its design resolution are both 768 x 1024, so the visible area is
    // the whole design area.
    EXPECT_EQ(scene_->contentSize(), (Size{768, 1024}));
    EXPECT_EQ(layer_->contentSize(), (Size{768, 1024}));
    EXPECT_EQ(layer_->anchor(), (Vec2{0, 0}));
    EXPECT_EQ(layer_->boundsInParent(), (Rect{0, 0, 768, 1024}));
    EXPECT_EQ(layer_->scene(), scene_);
}
