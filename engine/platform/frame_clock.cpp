// The virtual and the real frame clocks.
#include "engine/platform/frame_clock.h"

#include <algorithm>
#include <thread>

namespace engine {

// Time moves only with beginFrame, so equal frame counts give equal times.
double VirtualClock::now() const {
    return static_cast<double>(frames_) * kFrameSeconds;
}

double VirtualClock::beginFrame() {
    ++frames_;
    return kFrameSeconds;
}

RealClock::RealClock(bool keepsBeat)
    : keepsBeat_(keepsBeat), start_(Clock::now()), lastFrame_(start_) {}

double RealClock::now() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

double RealClock::beginFrame() {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    // Stepping from the previous deadline, not from now, keeps small delays from adding up; only
    // the first frame starts from now.
    nextFrame_ = nextFrame_ == Clock::time_point{} ? now + period : nextFrame_ + period;
    return std::min(kLongestFrame, seconds);
}

void RealClock::endFrame() {
    if (!keepsBeat_) return;
    const Clock::time_point after = Clock::now();
    if (after >= nextFrame_) {
        // A late frame restarts the beat here, so later frames don't rush to catch up.
        nextFrame_ = after;
        return;
    }
    // Sleep most of the wait, then spin the last millisecond: a sleep may oversleep by that much.
    const auto spin = std::chrono::milliseconds(1);
    // With 10 ms left this sleeps 9; with 2 ms or less it only spins.
    if (nextFrame_ - after > 2 * spin) std::this_thread::sleep_for(nextFrame_ - after - spin);
    while (Clock::now() < nextFrame_) {
    }
}

// Keeps the time before this call out of the next frame's step; now() still counts it.
void RealClock::resume() {
    lastFrame_ = Clock::now();
}

}  // namespace engine
