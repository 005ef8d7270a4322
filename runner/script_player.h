// Plays a script on the running platform: input, waits, lifecycle, shots and dumps.
#pragma once

#include <functional>
#include <string>

#include "runner/script.h"

namespace engine {
class Platform;
}

namespace runner {

// What a script asks of the run beyond the platform.
struct PlayerHooks {
    std::function<bool(const std::string& name)> shot;  // false: the shot could not be saved
    std::function<bool(const std::string& name)> dump;  // false: the dump could not be saved
    std::function<bool()> stopped;                      // true: the window closed, stop playing
};

class ScriptPlayer {
  public:
    ScriptPlayer(engine::Platform& platform, PlayerHooks hooks);

    // Plays to the end, a quit, or a stop. Steps that failed are counted and the script goes on.
    void play(const Script& script);
    int failures() const { return failures_; }
    bool quit() const { return quit_; }

  private:
    bool runFrames(long frames);  // false once stopped
    void touch(int phase, double x, double y);
    bool step(const Command& command);

    engine::Platform& platform_;
    PlayerHooks hooks_;
    int failures_ = 0;
    bool quit_ = false;
};

}  // namespace runner
