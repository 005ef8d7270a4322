// Timers and per-frame updates, stepped once a frame; callbacks may add, cancel and remove freely.
#include "engine/schedule/scheduler.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace engine {

namespace {
// Frame lengths are floats: a 0.5 s timer at 1/60 s a frame must fire on frame 30, not 31.
constexpr double kSlack = 1e-5;  // seconds
}  // namespace

void Scheduler::after(Node* target, float seconds, std::function<void(float)> callback) {
    if (!target || !callback) return;
    // A negative delay becomes 0, so such a timer fires in the first tick that finds its node
    // running.
    Timer timer{target, std::max(0.0, static_cast<double>(seconds)), 0, std::move(callback)};
    (ticking_ ? added_ : timers_).push_back(std::move(timer));
}

void Scheduler::cancelTimers(Node* target) {
    // Entries are marked, not erased, because a callback may call this while tick() walks
    // `timers_` by index. Outside a tick `added_` is empty, so only `timers_` needs the erase
    // below.
    auto drop = [target](Timer& t) {
        if (t.target == target) t.dropped = true;
    };
    std::for_each(timers_.begin(), timers_.end(), drop);
    std::for_each(added_.begin(), added_.end(), drop);
    if (!ticking_) std::erase_if(timers_, [](const Timer& t) { return t.dropped; });
}

std::size_t Scheduler::timerCount(const Node* target) const {
    auto mine = [target](const Timer& t) { return t.target == target && !t.dropped; };
    return std::count_if(timers_.begin(), timers_.end(), mine) +
           std::count_if(added_.begin(), added_.end(), mine);
}

void Scheduler::addUpdate(Node* target) {
    if (target && std::find(updates_.begin(), updates_.end(), target) == updates_.end()) {
        updates_.push_back(target);
    }
}

void Scheduler::removeUpdate(Node* target) {
    auto it = std::find(updates_.begin(), updates_.end(), target);
    if (it == updates_.end()) return;
    // Erasing here would shift the entries tick() has yet to visit, so the slot is emptied and
    // swept at the end of the tick.
    if (ticking_) {
        *it = nullptr;
    } else {
        updates_.erase(it);
    }
}

void Scheduler::tick(float seconds) {
    ticking_ = true;
    // The count is taken first: a node added by an update lands past it and gets its first update
    // next frame.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Node* node = updates_[i];
        if (!node || !node->isRunning()) continue;
        // Holds the node until its update returns, even if that update lets go of the last other
        // reference.
        RefPtr<Node> keep(node);
        node->update(seconds);
    }

    // Callbacks never add to `timers_` while ticking (they go to `added_`), so indices hold.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = timers_[i];
        // `dropped` is tested first, so the target of a cancelled timer is not touched.
        if (timer.dropped || !timer.target->isRunning()) continue;
        timer.counted += seconds;
        // With a delay of 0.1 and frames of 0.04, the count goes 0.04, 0.08, 0.12: the third frame
        // fires and passes 0.12.
        if (timer.counted + kSlack < timer.delay) continue;
        // Marked before the call, so timerCount() inside the callback no longer includes this
        // timer.
        timer.dropped = true;
        RefPtr<Node> keep(timer.target);
        auto callback = std::move(timer.callback);
        callback(static_cast<float>(timer.counted));
    }

    ticking_ = false;
    std::erase(updates_, nullptr);
    std::erase_if(timers_, [](const Timer& t) { return t.dropped; });
    for (auto& t : added_) {
        if (!t.dropped) timers_.push_back(std::move(t));
    }
    added_.clear();
}

// During a tick this only marks and empties entries; the loops in tick() skip them and its closing
// sweep removes them.
void Scheduler::reset() {
    for (auto& t : timers_) t.dropped = true;
    for (auto& t : added_) t.dropped = true;
    for (auto& u : updates_) u = nullptr;
    if (!ticking_) {
        timers_.clear();
        added_.clear();
        updates_.clear();
    }
}

}  // namespace engine
