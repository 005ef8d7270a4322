// How game time goes by on a platform: a virtual clock for repeatable runs, real time for play.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

inline constexpr double kFrameSeconds = 1.0 / 60;  // the beat every platform's frames keep

// Asked once at the start and once at the end of every frame.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    virtual double now() const = 0;   // seconds since the clock started
    virtual double beginFrame() = 0;  // seconds the coming frame advances the game by
    virtual void endFrame() {}        // a clock that keeps a beat waits out the frame's rest here
    virtual void resume() {}          // after launch and time away: what went by is no game time
};

// Every frame exactly 1/60 s; now() counts the frames begun.
class VirtualClock : public FrameClock {
  public:
    double now() const override;
    double beginFrame() override;

  private:
    std::uint64_t frames_ = 0;
};

// The real time gone by since the last frame, at most kLongestFrame. With a beat, frames start
// 1/60 s apart; a late frame starts the beat anew rather than rushing the next ones to catch up.
// Without one (the caller is paced from outside, like animation frames) endFrame() returns at once.
class RealClock : public FrameClock {
  public:
    // After a stall (a debugger, a dragged window) the game moves on by at most this much at once.
    static constexpr double kLongestFrame = 0.25;  // seconds

    explicit RealClock(bool keepsBeat);
    double now() const override;
    double beginFrame() override;
    void endFrame() override;
    void resume() override;

  private:
    using Clock = std::chrono::steady_clock;
    bool keepsBeat_;
    Clock::time_point start_, lastFrame_;
    Clock::time_point nextFrame_{};  // when the next frame is due; none before the first
};

}  // namespace engine
