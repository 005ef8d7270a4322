// Sequences, endless repeats and the back eases: actions made of other actions.
#include <cmath>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Wraps child actions so that they run one after another, over and over, or along a bent time
// curve, by passing start, step, update and stop down to them. A step returns the seconds it did
// not use, and that surplus is what flows from one part or round into the next within a single
// frame. Running a child can stop the whole tree, so Sequence and RepeatForever look at target_
// again after each child step. The builder functions return autoreleased objects, so a caller that
// wants to keep one must take its own reference.
class Sequence : public Action {
  public:
    explicit Sequence(std::vector<RefPtr<Action>> parts) : parts_(std::move(parts)) {}
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        if (!parts_.empty()) parts_[0]->start(target);
    }
    float step(float seconds) override {
        float left = seconds;
        while (index_ < parts_.size()) {
            RefPtr<Action> part = parts_[index_];
            // If a step of 0.4 s goes to a part that needs 0.3 s, it returns 0.1, and the loop
            // starts the next part and steps it with that 0.1 in the same frame.
            left = part->step(left);
            // Stopped meanwhile (its node was cleaned up by one of the parts).
            if (!target_) return 0;
            if (!part->isDone()) return 0;
            // A part starts only when its turn comes, because start reads the node's current
            // state: a Move begins where the part before it left the node.
            if (++index_ < parts_.size()) parts_[index_]->start(target_);
        }
        return left;
    }
    // An empty sequence is done from the outset, and its step hands back all the time it was
    // given.
    bool isDone() const override { return index_ >= parts_.size(); }
    void stop() override {
        Action::stop();
        for (auto& p : parts_) p->stop();
    }

  private:
    std::vector<RefPtr<Action>> parts_;
    std::size_t index_ = 0;
};

class RepeatForever : public Action {
  public:
    explicit RepeatForever(Action* inner) : inner_(inner) {}
    void start(Node* target) override {
        Action::start(target);
        if (inner_) inner_->start(target);
    }
    float step(float seconds) override {
        // Without an inner action this swallows each step and still never finishes.
        if (!inner_) return 0;
        float left = seconds;
        while (true) {
            const float before = left;
            left = inner_->step(left);
            if (!target_ || !inner_->isDone()) return 0;
            // Restarting at once, even with no time left, means the next frame steps a fresh
            // round. With a 0.3 s inner action and a 0.7 s step, the rounds leave 0.4, then 0.1,
            // and the third stays unfinished.
            inner_->start(target_);
            // A round that took no time (only instant parts) runs once a frame, not endlessly.
            if (left <= 0 || left >= before) return 0;
        }
    }
    bool isDone() const override { return false; }
    void stop() override {
        Action::stop();
        if (inner_) inner_->stop();
    }

  private:
    RefPtr<Action> inner_;
};

class Ease : public TimedAction {
  public:
    Ease(TimedAction* inner, float (*curve)(float))
        : TimedAction(inner ? inner->duration() : 0), inner_(inner), curve_(curve) {}
    void start(Node* target) override {
        TimedAction::start(target);
        if (inner_) inner_->start(target);
    }
    // The inner action's own step is never called; it only receives bent progress, and needs its
    // start beforehand to capture the values it moves from.
    void update(float t) override {
        if (inner_) inner_->update(curve_(t));
    }
    void stop() override {
        TimedAction::stop();
        if (inner_) inner_->stop();
    }

  private:
    RefPtr<TimedAction> inner_;
    float (*curve_)(float);
};

template <class T, class... Args>
T* autoreleased(Args&&... args) {
    T* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

}  // namespace

Action* sequence(const std::vector<Action*>& actions) {
    std::vector<RefPtr<Action>> parts;
    for (Action* a : actions) {
        if (a) parts.emplace_back(a);
    }
    return autoreleased<Sequence>(std::move(parts));
}

Action* sequence(std::initializer_list<Action*> actions) {
    return sequence(std::vector<Action*>(actions));
}

Action* repeatForever(Action* action) {
    return autoreleased<RepeatForever>(action);
}

// Runs from 0 to 1 but overshoots on the way: t = 0.5 gives about 1.088, so an eased move passes
// its goal and comes back.
float backOut(float t) {
    constexpr float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

// Dips below 0 first and rises above 1 later: t = 0.25 gives about -0.1 and t = 0.75 about 1.1.
// Both halves meet at 0.5.
float backInOut(float t) {
    constexpr float s = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s) + 2) / 2;
}

TimedAction* easeBackOut(TimedAction* action) {
    return autoreleased<Ease>(action, &backOut);
}
TimedAction* easeBackInOut(TimedAction* action) {
    return autoreleased<Ease>(action, &backInOut);
}

}  // namespace engine
