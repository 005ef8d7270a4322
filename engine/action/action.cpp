// The action base and the timed action's clock.
#include <algorithm>

#include "engine/action/actions.h"

namespace engine {

namespace {
// Frame lengths are floats: sixty steps of 1/60 s must finish a one-second action, not leave it a
// hair short for one more frame.
constexpr float kSlack = 1e-5f;  // seconds
}  // namespace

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
    if (elapsed_ + kSlack >= duration_) {
        const float unused = std::max(0.0f, elapsed_ - duration_);
        elapsed_ = duration_;
        done_ = true;
        update(1);
        return unused;
    }
    update(elapsed_ / duration_);
    return 0;
}

}  // namespace engine
