// The particles all emitters may keep alive together, so that a flood of taps cannot make one
// frame draw thousands of particle quads.
#pragma once

#include <cstddef>

namespace engine {

// Counts the live particles of the emitters that share it. Under the limit it changes nothing.
// At the limit an emitter still brings the first quarter of its own particles to life, so every
// new burst shows, only thinner, until enough older particles have died. It says so in one log
// line each time it starts to bite.
class ParticleBudget {
  public:
    // Five of the biggest bursts at once. Play at a child's pace, a burst or two over the room's
    // bubbles, stays far below it: the demo never has more than 116 alive.
    static constexpr std::size_t kDefaultLimit = 400;

    static ParticleBudget& shared();  // the one every particle system of the game draws from

    explicit ParticleBudget(std::size_t limit = kDefaultLimit) : limit_(limit) {}
    ParticleBudget(const ParticleBudget&) = delete;
    ParticleBudget& operator=(const ParticleBudget&) = delete;

    // Whether an emitter that has brought `born` of its `cap` particles to life may add one now.
    bool allowsBirth(int born, int cap);
    void born() { ++live_; }
    void died(std::size_t count = 1);

    std::size_t live() const { return live_; }
    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit) { limit_ = limit; }

  private:
    std::size_t limit_;
    std::size_t live_ = 0;
    bool biting_ = false;
};

}  // namespace engine
