// The action base and the timed action's clock.
#include <algorithm>

#include "engine/action/actions.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

float TimedAction::step(float seconds) {
    if (done_) return seconds;
    elapsed_ += seconds;
    if (elapsed_ >= duration_) {
        const float unused = elapsed_ - duration_;
        elapsed_ = duration_;
        done_ = true;
        update(1);
        return unused;
    }
    update(elapsed_ / duration_);
    return 0;
}

}  // namespace engine
