// Each script command turned into platform calls, frame by frame.
#include "runner/script_player.h"

#include "engine/input/touch.h"
#include "engine/platform/platform.h"
#include "runner/reference_frame.h"

namespace runner {

// Turns a script's commands, in order, into platform input, lifecycle calls and hook calls. Frames
// are stepped only through runFrames, so a down or a shot steps none itself. A false from
// runFrames or step ends play at once, while a shot or dump hook that is missing or fails only
// adds to the failure count.
ScriptPlayer::ScriptPlayer(engine::Platform& platform, PlayerHooks hooks)
    : platform_(platform), hooks_(std::move(hooks)) {}

// The stop hook is asked before each frame and again after the last, so a stop raised by the final
// frame is still seen, even with zero frames. An empty hook never stops.
bool ScriptPlayer::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        if (hooks_.stopped && hooks_.stopped()) return false;
        platform_.step(1);
    }
    return !(hooks_.stopped && hooks_.stopped());
}

void ScriptPlayer::touch(int phase, double x, double y) {
    auto touchPhase = static_cast<engine::TouchPhase>(phase);
    engine::Vec2 pixels = referenceToPixels(x, y);
    platform_.touch(touchPhase, pixels);
}

bool ScriptPlayer::step(const Command& c) {
    using engine::TouchPhase;
    auto phase = [](TouchPhase p) { return static_cast<int>(p); };
    switch (c.kind) {
        case CommandKind::Wait:
            return runFrames(framesFor(c.seconds));
        case CommandKind::Tap:
            touch(phase(TouchPhase::Began), c.x, c.y);
            // Keeps the press and the release one frame apart.
            if (!runFrames(1)) return false;
            touch(phase(TouchPhase::Ended), c.x, c.y);
            return true;
        case CommandKind::Down:
            touch(phase(TouchPhase::Began), c.x, c.y);
            return true;
        case CommandKind::Move:
            touch(phase(TouchPhase::Moved), c.x, c.y);
            return true;
        case CommandKind::Up:
            touch(phase(TouchPhase::Ended), c.x, c.y);
            return true;
        case CommandKind::Drag: {
            touch(phase(TouchPhase::Began), c.x, c.y);
            long frames = framesFor(c.seconds);
            // Counting from 1 makes the last move land on the end point: 3 frames from x 100 to
            // 400 give 200, 300, 400. A time that rounds to zero frames skips the loop, and with
            // it the division by zero.
            for (long i = 1; i <= frames; ++i) {
                if (!runFrames(1)) return false;
                double f = static_cast<double>(i) / static_cast<double>(frames);
                touch(phase(TouchPhase::Moved), c.x + (c.x2 - c.x) * f, c.y + (c.y2 - c.y) * f);
            }
            touch(phase(TouchPhase::Ended), c.x2, c.y2);
            return true;
        }
        case CommandKind::KeyBack:
            platform_.key(engine::KeyCode::Back, true);
            platform_.key(engine::KeyCode::Back, false);
            return true;
        case CommandKind::Background:
            platform_.enterBackground();
            return true;
        case CommandKind::Foreground:
            platform_.enterForeground();
            return true;
        case CommandKind::Shot:
            if (!hooks_.shot || !hooks_.shot(c.name)) ++failures_;
            return true;
        case CommandKind::Dump:
            if (!hooks_.dump || !hooks_.dump(c.name)) ++failures_;
            return true;
        case CommandKind::Quit:
            quit_ = true;
            // The same false as a stop; quit_ tells them apart.
            return false;
    }
    return true;
}

void ScriptPlayer::play(const Script& script) {
    for (const Command& command : script.commands)
        if (!step(command)) return;
}

}  // namespace runner
