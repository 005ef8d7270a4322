// Which pointer is the game's finger, and what its changes mean to the game.
#include "engine/input/first_finger.h"

namespace engine {

// Turns one pointer's change into no, one or two touch steps, in the order to deliver them.
// finger_ holds the followed pointer and last_ its latest position. If pointer 1 goes down at A,
// moves to B and goes down again at C, the result is Ended at B, then Began at C.
std::vector<FirstFinger::Step> FirstFinger::follow(PointerChange change, int pointer, Vec2 pixels) {
    std::vector<Step> steps;
    if (change == PointerChange::Down) {
        if (finger_ && *finger_ != pointer) return steps;
        if (finger_) steps.push_back({TouchPhase::Ended, last_});
        finger_ = pointer;
        last_ = pixels;
        steps.push_back({TouchPhase::Began, pixels});
        return steps;
    }
    if (!finger_ || *finger_ != pointer) return steps;
    last_ = pixels;
    switch (change) {
        case PointerChange::Move:
            steps.push_back({TouchPhase::Moved, pixels});
            break;
        case PointerChange::Up:
            steps.push_back({TouchPhase::Ended, pixels});
            finger_.reset();
            break;
        default:
            steps.push_back({TouchPhase::Cancelled, pixels});
            finger_.reset();
            break;
    }
    return steps;
}

}  // namespace engine
