// One-shot timers and per-frame updates bound to nodes, counted in the node's running time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/service.h"

namespace engine {

class Node;

// A timer counts only the frames its node spends running, fires once in the frame its time is up
// (with the seconds it counted) and is dropped with the node. Timers started from a callback start
// counting in the next frame.
class Scheduler : public Service<Scheduler> {
  public:
    // ---- one-shot timers ---------------------------------------------------------------------
    void after(Node* target, float seconds, std::function<void(float)> callback);
    void cancelTimers(Node* target);
    std::size_t timerCount(const Node* target) const;

    // ---- per-frame updates -------------------------------------------------------------------
    void addUpdate(Node* target);  // target->update(dt) every frame while it runs
    void removeUpdate(Node* target);

    // Runs this frame's updates, then the timers that are due.
    void tick(float seconds);
    void reset();  // drops every timer and update

  private:
    struct Timer {
        Node* target;
        double delay;    // seconds
        double counted;  // seconds of running time so far
        std::function<void(float)> callback;
        bool dropped = false;
    };
    std::vector<Timer> timers_;
    std::vector<Timer> added_;  // started during tick
    std::vector<Node*> updates_;
    bool ticking_ = false;
};

}  // namespace engine
