// Move, scale, rotate, wait, remove and call: the actions that change one thing of a node.
#include <utility>

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

class Move : public TimedAction {
  public:
    Move(float seconds, Vec2 to) : TimedAction(seconds), to_(to) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->position();
    }
    void update(float t) override {
        if (target_) target_->setPosition(from_ + (to_ - from_) * t);
    }

  private:
    Vec2 from_, to_;
};

class Scale : public TimedAction {
  public:
    Scale(float seconds, float sx, float sy) : TimedAction(seconds), toX_(sx), toY_(sy) {}
    void start(Node* target) override {
        TimedAction::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
    }
    void update(float t) override {
        if (target_) target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

  private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class Rotate : public TimedAction {
  public:
    Rotate(float seconds, float degrees) : TimedAction(seconds), by_(degrees) {}
    void start(Node* target) override {
        TimedAction::start(target);
        from_ = target->rotation();
    }
    void update(float t) override {
        if (target_) target_->setRotation(from_ + by_ * t);
    }

  private:
    float from_ = 0, by_;
};

class Wait : public TimedAction {
  public:
    explicit Wait(float seconds) : TimedAction(seconds) {}
    void update(float) override {}
};

// Takes no time: it happens on its first step and hands the whole step on.
class Instant : public Action {
  public:
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    float step(float seconds) override {
        if (!done_) {
            done_ = true;
            happen();
        }
        return seconds;
    }
    bool isDone() const override { return done_; }

  protected:
    virtual void happen() = 0;
    bool done_ = false;
};

class RemoveSelf : public Instant {
    void happen() override {
        // The manager holds the node for the rest of this step, so removing is safe here.
        if (target_) target_->removeFromParent(true);
    }
};

class Call : public Instant {
  public:
    explicit Call(std::function<void()> f) : function_(std::move(f)) {}

  private:
    void happen() override {
        // Copied: the function may stop this very action and so destroy the original.
        auto f = function_;
        if (f) f();
    }
    std::function<void()> function_;
};

template <class T, class... Args>
T* autoreleased(Args&&... args) {
    T* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

}  // namespace

TimedAction* moveTo(float seconds, Vec2 position) {
    return autoreleased<Move>(seconds, position);
}
TimedAction* scaleTo(float seconds, float scale) {
    return autoreleased<Scale>(seconds, scale, scale);
}
TimedAction* scaleTo(float seconds, float sx, float sy) {
    return autoreleased<Scale>(seconds, sx, sy);
}
TimedAction* rotateBy(float seconds, float degrees) {
    return autoreleased<Rotate>(seconds, degrees);
}
TimedAction* delay(float seconds) {
    return autoreleased<Wait>(seconds);
}
Action* removeSelf() {
    return autoreleased<RemoveSelf>();
}
Action* callFunction(std::function<void()> function) {
    return autoreleased<Call>(std::move(function));
}

}  // namespace engine
