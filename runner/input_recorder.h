// --record: the player's input written down as a script that --script plays back the same.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace runner {

// Each input is stamped with the frame it arrived before; the gaps become wait lines of whole
// frames, so a replay on the headless clock delivers every input before the same frame.
class InputRecorder {
  public:
    // `frameClock`: frames run so far.
    explicit InputRecorder(std::function<std::uint64_t()> frameClock);

    void touch(engine::TouchPhase phase, engine::Vec2 pixels);  // cancelled touches end as up
    void backKey();
    void background();
    void foreground();

    // The script so far, ending with a wait up to the current frame.
    std::string script() const;
    // Writes script() to `path`; false and the reason in `error` when it cannot.
    bool save(const std::string& path, std::string& error) const;

  private:
    void line(const std::string& text);

    std::function<std::uint64_t()> frameClock_;
    std::uint64_t lastFrame_ = 0;
    std::string lines_;
};

}  // namespace runner
