// Actions that animate a node over time, and the manager that runs them every frame.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"

namespace engine {

class Node;

// Something a node does over time. start() binds it to its node; step() advances it and returns
// the part of the time it did not need (non-zero only on the step it finishes), so sequences and
// repeats hand the rest of a frame on to what comes next and never drift.
class Action : public Ref {
  public:
    virtual void start(Node* target);
    virtual float step(float seconds) = 0;  // returns unused seconds
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;  // not owned: the manager drops the action with its node
};

// An action with a length. update(progress) sets the node for progress 0..1; eases may pass values
// a little outside that range and the action follows them (an overshoot).
class TimedAction : public Action {
  public:
    void start(Node* target) override;
    float step(float seconds) override;
    bool isDone() const override { return done_; }
    virtual void update(float progress) = 0;
    float duration() const { return duration_; }  // seconds
    float elapsed() const { return elapsed_; }    // seconds since start

  protected:
    explicit TimedAction(float seconds) : duration_(seconds > 0 ? seconds : 0) {}
    float duration_;
    float elapsed_ = 0;
    bool done_ = false;
};

// ---- making actions (all autoreleased) ------------------------------------------------------
TimedAction* moveTo(float seconds, Vec2 position);
TimedAction* scaleTo(float seconds, float scale);
TimedAction* scaleTo(float seconds, float scaleX, float scaleY);
TimedAction* rotateBy(float seconds, float degrees);  // positive clockwise
TimedAction* delay(float seconds);
Action* removeSelf();  // from its parent, with cleanup
Action* callFunction(std::function<void()> function);
Action* sequence(std::initializer_list<Action*> actions);
Action* sequence(const std::vector<Action*>& actions);
Action* repeatForever(Action* action);  // restarts it each time it ends

// The back ease (overshoot 1.70158): out overshoots the end and settles; in-out (1.70158 * 1.525)
// pulls back first, overshoots, and settles.
float backOut(float t);
float backInOut(float t);
TimedAction* easeBackOut(TimedAction* action);
TimedAction* easeBackInOut(TimedAction* action);

// Runs every node's actions side by side, in the order they were started. A node's actions wait
// while the node is not running and are dropped when it is cleaned up.
class ActionManager : public Service<ActionManager> {
  public:
    Action* run(Node* target, Action* action);  // starts it now; its first step is next frame
    void stopAll(Node* target);
    std::size_t count(const Node* target) const;
    void tick(float seconds);
    void reset();  // drops every action

  private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        bool dropped = false;
    };
    std::vector<Entry> entries_;
    bool ticking_ = false;
};

}  // namespace engine
