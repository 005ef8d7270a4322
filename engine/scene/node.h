// The scene graph's element: a transform, colour and children, drawn and touched in z order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
class ProgramState;
class Renderer;
class Scene;

// A node owns its children (they are released when it is). Children are kept sorted by z-order and,
// within one z-order, by arrival: the later added is drawn on top and asked first for touches.
class Node : public Ref {
  public:
    static Node* create();
    virtual bool init();

    // ---- tree -------------------------------------------------------------------------------
    void addChild(Node* child);  // with the child's own z-order
    void addChild(Node* child, int zOrder);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // New z-order; the node becomes the newest of that z-order.
    void setZOrder(int zOrder);
    int zOrder() const { return zOrder_; }
    std::uint64_t arrival() const { return arrival_; }
    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children() const;  // sorted: z-order, then arrival
    Node* childNamed(std::string_view name) const;
    Node* childTagged(int tag) const;
    Scene* scene() const;           // the scene this node is in, or null
    std::size_t nodeCount() const;  // this node and all below it

    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // ---- geometry (design units, y up; rotation in degrees, positive clockwise) ---------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setAnchor(Vec2 a) { anchor_ = a; }  // 0..1 of the content size; (0.5, 0.5) default
    Vec2 anchor() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible, and so is every node above it: a control inside a hidden node shows nothing to
    // press.
    bool shownOnScreen() const;

    AffineTransform toParentTransform() const;
    AffineTransform toWorldTransform() const;
    Rect boundsInParent() const;  // the content rectangle through toParentTransform
    Vec2 toNodeSpace(Vec2 worldPoint) const;
    Vec2 toWorldSpace(Vec2 nodePoint) const;

    // ---- colour (0-255; opacity cascades to children) ----------------------------------------
    void setOpacity(std::uint8_t opacity);
    std::uint8_t opacity() const { return opacity_; }
    std::uint8_t displayedOpacity() const { return displayedOpacity_; }
    void setColor(Color3B color);
    Color3B color() const { return color_; }
    Color3B displayedColor() const { return displayedColor_; }

    // ---- actions and timers (they run only while the node is in the running scene) -----------
    Action* run(Action* action);
    void stopActions();
    std::size_t runningActionCount() const;
    // Calls `callback(elapsed)` once, `seconds` of running time from now; dropped with the node.
    void after(float seconds, std::function<void(float)> callback);
    void cancelTimers();
    // Calls update(dt) every frame while running.
    void updateEveryFrame(bool enabled);
    virtual void update(float /*dt*/) {}

    // ---- lifecycle ---------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();  // parent first, then children
    virtual void onExit();   // children first, then the node
    // Stops actions and timers and drops listeners, for the node and every child.
    virtual void cleanup();

    // ---- drawing -----------------------------------------------------------------------------
    // Children with z < 0, then the node, then the rest; nothing when hidden.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*toWorld*/) {}
    void setProgramState(ProgramState* state);
    ProgramState* programState() const { return programState_.get(); }

    // Walks the node and everything below it in draw order (hidden nodes included).
    void walkInDrawOrder(const std::function<void(Node*)>& visitor);

  protected:
    Node();
    ~Node() override;

    // The colour-refresh hook: runs whenever the displayed colour or opacity changes.
    virtual void updateColor() {}
    void updateDisplayedOpacity(std::uint8_t parentOpacity);
    void updateDisplayedColor(Color3B parentColor);
    void sortChildren() const;

  private:
    void insertChild(Node* child, int zOrder);

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    std::string name_;
    int tag_ = -1;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;

    std::uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;

    bool running_ = false;
    bool updates_ = false;
    RefPtr<ProgramState> programState_;
};

}  // namespace engine
