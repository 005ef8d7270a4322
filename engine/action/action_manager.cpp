// Runs the actions of every node once a frame, holding each node and action while it steps.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace engine {

Action* ActionManager::run(Node* target, Action* action) {
    if (!target || !action) return action;
    action->start(target);
    entries_.push_back({target, RefPtr<Action>(action)});
    return action;
}

void ActionManager::stopAll(Node* target) {
    for (auto& e : entries_) {
        if (e.target == target && !e.dropped) {
            e.dropped = true;
            e.action->stop();
        }
    }
    if (!ticking_) {
        std::erase_if(entries_, [](const Entry& e) { return e.dropped; });
    }
}

std::size_t ActionManager::count(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [target](const Entry& e) { return e.target == target && !e.dropped; });
}

void ActionManager::tick(float seconds) {
    ticking_ = true;
    // Actions started during this tick wait for the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].dropped || !entries_[i].target->isRunning()) continue;
        // Held: the step may remove the node (remove-self) or stop this action.
        RefPtr<Node> node(entries_[i].target);
        RefPtr<Action> action = entries_[i].action;
        action->step(seconds);
        // `entries_` may have grown meanwhile; index i still names the same entry.
        if (!entries_[i].dropped && action->isDone()) entries_[i].dropped = true;
    }
    ticking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.dropped; });
}

void ActionManager::reset() {
    for (auto& e : entries_) {
        if (!e.dropped) e.action->stop();
        e.dropped = true;
    }
    if (!ticking_) entries_.clear();
}

}  // namespace engine
