// The dress-up scene at its busiest, on the headless platform with a real GL context.
#pragma once

#include <memory>
#include <string>

#include "scenes/dressup/ozi_dressup.h"
#include "tests/support/game_harness.h"

namespace bench {

// The load the busiest frame is measured under, on a desktop and in a browser alike: this many
// bursts kept flying, at most this many new ones a frame (bursts of one item live about a second
// and a half, so their ages spread), after this many frames of warming up.
inline constexpr int kBurstsAlive = 30;
inline constexpr int kNewBurstsPerFrame = 1;
inline constexpr int kWarmUpFrames = 120;

// Waits until the GL driver has drawn everything queued, so a figure includes the drawing itself.
void finishGl();

// The game launched headless with GL, the make-up carried over (every make-up category chosen and
// tinted) and a dress-up scene running with an item of every category put on by real touches.
class BusyDressup {
  public:
    // Null, with the reason in `why`, when there is no GL context or the scene cannot be built.
    static std::unique_ptr<BusyDressup> start(std::string& why);

    Ozi_DressUp& scene() { return *scene_; }
    gametest::GameHarness& harness() { return *harness_; }

    // Bursts still flying: emitting or with particles alive.
    int aliveBursts() const;
    int liveParticles() const;
    // Lets go of finished bursts and starts new ones through the scene's own item feedback, at
    // most `newPerCall` of them, until `alive` are flying. Run between frames, it keeps the load
    // steady while bursts of different ages come and go.
    void keepBursts(int alive, int newPerCall);
    // Hides the flying bursts and holds them still, or shows them and lets them fly on: the
    // frame without bursts, everything else as it was.
    void holdBursts(bool held);
    // Drops what the recorders collected, so a long run does not grow the harness's memory.
    void forgetEvents();

  private:
    BusyDressup() = default;
    bool dressEverything(std::string& why);
    void tapNode(const engine::Node* node);

    std::unique_ptr<gametest::GameHarness> harness_;
    Ozi_DressUp* scene_ = nullptr;
    int nextFeedback_ = 0;
};

}  // namespace bench
