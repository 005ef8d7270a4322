// The scene graph's element: tree upkeep, transforms, colour cascade, lifecycle and drawing order.
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/program_state.h"
#include "engine/scene/scene.h"
#include "engine/schedule/scheduler.h"

namespace engine {

namespace {
// Arrival order across the whole game, so "added later" means the same thing in every parent.
std::uint64_t gArrival = 0;

// Children taken before a walk that may change the tree (game code runs in onEnter and friends).
std::vector<RefPtr<Node>> snapshot(const std::vector<RefPtr<Node>>& children) {
    // The copy holds a reference to each child, so one removed during the walk stays alive until
    // the walk ends.
    return children;
}
}  // namespace

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        // The reference that came with new is still ours here, so releasing it destroys the failed
        // node; on success autorelease hands it to the pool.
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

Node::Node() = default;

Node::~Node() {
    // A node that never went through cleanup must not leave work pointing at it.
    ActionManager::instance().stopAll(this);
    Scheduler::instance().cancelTimers(this);
    Scheduler::instance().removeUpdate(this);
    EventDispatcher::instance().removeListenersOf(this);
    // A child may outlive this node through someone else's reference, and parent_ is a bare
    // pointer that would be left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
}

// ---- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z order the child already has.
    if (child) addChild(child, child->zOrder_);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) return;
    // A node is never moved implicitly: it must leave its old parent first, or two child lists
    // would hold it.
    if (child->parent_) {
        ENGINE_ASSERT(false, "addChild: the node already has a parent");
        return;
    }
    if (child == this) {
        ENGINE_ASSERT(false, "addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    RefPtr<Node> keep(child);
    child->zOrder_ = zOrder;
    child->arrival_ = ++gArrival;
    child->parent_ = this;
    children_.push_back(keep);
    childrenDirty_ = true;
    // The child takes on the inherited opacity and colour before it enters, so onEnter already
    // sees the displayed values.
    child->updateDisplayedOpacity(displayedOpacity_);
    child->updateDisplayedColor(displayedColor_);
    // Comes last because onEnter may run game code that changes the tree, which must be complete
    // by then. Under a parent that is not running, the child waits for the parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);
    // Exit and cleanup run while the child is still linked, so their code can reach the parent and
    // the scene.
    if (child->running_) child->onExit();
    // Without cleanup the node keeps its actions, timers and listeners, for a caller that means to
    // add it again.
    if (cleanup) child->cleanup();
    // onExit may have removed it already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    child->parent_ = nullptr;
    children_.erase(it);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Walks a copy, since removeChild erases from children_. A child added by an onExit along the
    // way is not in the copy and stays.
    for (auto& child : snapshot(children_)) removeChild(child.get(), cleanup);
}

void Node::setZOrder(int zOrder) {
    zOrder_ = zOrder;
    // A new arrival number puts the node last among its equals, even when the z order is
    // unchanged: with A (1) and B (2) both at z 0, A.setZOrder(0) makes A 3 and draws it over B.
    arrival_ = ++gArrival;
    if (parent_) parent_->childrenDirty_ = true;
}

// Sorting waits until the order is needed, so adding many children in a row costs one sort.
// Arrival numbers differ between siblings, so equal z orders still have one fixed result.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

bool Node::shownOnScreen() const {
    // Asks only the visible flags of the node and its ancestors; opacity and position play no
    // part.
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

Node* Node::childNamed(std::string_view name) const {
    // Direct children only; of several with the same name, the one drawn first is returned.
    for (auto& child : children()) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

Node* Node::childTagged(int tag) const {
    for (auto& child : children()) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

Scene* Node::scene() const {
    // The walk starts at the node itself, so a scene returns itself.
    for (const Node* n = this; n; n = n->parent_) {
        if (auto* s = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(s);
    }
    return nullptr;
}

std::size_t Node::nodeCount() const {
    // Counts the node itself, so a leaf gives 1.
    std::size_t count = 1;
    for (auto& child : children_) count += child->nodeCount();
    return count;
}

// ---- geometry -------------------------------------------------------------------------------

AffineTransform Node::toParentTransform() const {
    // The order matters: the anchor moves to the origin first, so that scale and rotation turn
    // about it. For a 100 x 40 node with anchor (0.5, 0.5), scale 2, no rotation and position
    // (300, 200), the corner (100, 40) goes to (50, 20), (100, 40), then (400, 240).
    return AffineTransform::translation(-anchor_.x * contentSize_.width,
                                        -anchor_.y * contentSize_.height)
        .then(AffineTransform::scaling(scaleX_, scaleY_))
        .then(AffineTransform::rotationDegrees(rotation_))
        .then(AffineTransform::translation(position_.x, position_.y));
}

AffineTransform Node::toWorldTransform() const {
    AffineTransform t = toParentTransform();
    // Applied from the nearest parent outwards. Nothing is cached, so each call walks the whole
    // chain.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->toParentTransform());
    return t;
}

Rect Node::boundsInParent() const {
    return toParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::toNodeSpace(Vec2 worldPoint) const {
    return toWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::toWorldSpace(Vec2 nodePoint) const {
    return toWorldTransform().apply(nodePoint);
}

// ---- colour ---------------------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    // Without a parent the node counts as under full opacity, 255.
    updateDisplayedOpacity(parent_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is an int, so it does not overflow, and the division rounds down: 128 under 128
    // gives 16384 / 255 = 64. A parent at 255 changes nothing.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    updateColor();
    for (auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(Color3B color) {
    color_ = color;
    updateDisplayedColor(parent_ ? parent_->displayedColor_ : Color3B{});
}

void Node::updateDisplayedColor(Color3B parentColor) {
    // Each channel is multiplied as opacity is: (255, 128, 0) under (128, 128, 128) gives (128,
    // 64, 0).
    displayedColor_ = {static_cast<std::uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<std::uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<std::uint8_t>(color_.b * parentColor.b / 255)};
    updateColor();
    for (auto& child : children_) child->updateDisplayedColor(displayedColor_);
}

// ---- actions and timers ---------------------------------------------------------------------

Action* Node::run(Action* action) {
    return ActionManager::instance().run(this, action);
}
void Node::stopActions() {
    ActionManager::instance().stopAll(this);
}
std::size_t Node::runningActionCount() const {
    return ActionManager::instance().count(this);
}

void Node::after(float seconds, std::function<void(float)> callback) {
    Scheduler::instance().after(this, seconds, std::move(callback));
}

void Node::cancelTimers() {
    Scheduler::instance().cancelTimers(this);
}

void Node::updateEveryFrame(bool enabled) {
    updates_ = enabled;
    if (enabled) {
        Scheduler::instance().addUpdate(this);
    } else {
        Scheduler::instance().removeUpdate(this);
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child that game code adds meanwhile is entered at once by
    // insertChild.
    running_ = true;
    for (auto& child : snapshot(children())) {
        // An earlier sibling's onEnter may have removed this child or already had it entered;
        // either way it must not enter here.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    for (auto& child : snapshot(children())) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // The reverse of onEnter: the children leave while this node still counts as running.
    running_ = false;
}

// Ends the work tied to the whole subtree but leaves the tree as it is. An override must call this
// one, as Menu's does, or its timers and listeners stay.
void Node::cleanup() {
    stopActions();
    cancelTimers();
    updateEveryFrame(false);
    EventDispatcher::instance().removeListenersOf(this);
    for (auto& child : snapshot(children_)) child->cleanup();
}

// ---- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    const AffineTransform toWorld = toParentTransform().then(parentToWorld);
    sortChildren();
    std::size_t i = 0;
    // Relies on the sort just done: it stops at the first child not below zero, and the later loop
    // goes on from the same i. Children at z -1, 0 and 2 draw as -1, this node, 0, 2.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    // Both loops walk children_ itself, not a copy, so drawing code must not add, remove or
    // reorder children.
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& visitor) {
    // The visitor may change the tree, even release this node, so the node and its children are
    // held until the walk ends. Unlike visit, hidden nodes are walked too.
    RefPtr<Node> keep(this);
    auto kids = snapshot(children());
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->walkInDrawOrder(visitor);
    visitor(this);
    for (; i < kids.size(); ++i) kids[i]->walkInDrawOrder(visitor);
}

void Node::setProgramState(ProgramState* state) {
    programState_ = state;
}

}  // namespace engine
