// Writing input down as script lines, with the waits between them in whole frames.
#include "runner/input_recorder.h"

#include <algorithm>
#include <cmath>

#include "runner/output_file.h"
#include "runner/reference_frame.h"
#include "runner/script.h"

namespace runner {

namespace {

// The wait lines for a pause of `frames`: a pause longer than the longest wait a script may
// hold (a player who left the window open over a weekend) becomes several, so every recording
// plays back.
std::string waitLines(std::uint64_t frames) {
    const auto longest = static_cast<std::uint64_t>(framesFor(kMaxWaitSeconds));
    std::string lines;
    while (frames > 0) {
        const std::uint64_t part = std::min(frames, longest);
        Command wait;
        wait.kind = CommandKind::Wait;
        // Six decimals are plenty to come back as the same frame count, and stay readable.
        wait.seconds = std::round(static_cast<double>(part) / 60.0 * 1e6) / 1e6;
        lines += formatCommand(wait) + "\n";
        frames -= part;
    }
    return lines;
}

// A command without numbers or a name, in the one written form of every command.
std::string lineOf(CommandKind kind) {
    Command command;
    command.kind = kind;
    return formatCommand(command);
}

}  // namespace

InputRecorder::InputRecorder(std::function<std::uint64_t()> frameClock)
    : frameClock_(std::move(frameClock)), lastFrame_(frameClock_()) {
    lines_ = "# recorded by makeover --record; play it back with --script\n";
}

void InputRecorder::line(const std::string& text) {
    std::uint64_t now = frameClock_();
    if (now > lastFrame_) lines_ += waitLines(now - lastFrame_);
    lastFrame_ = now;
    lines_ += text + "\n";
}

void InputRecorder::touch(engine::TouchPhase phase, engine::Vec2 pixels) {
    Command command;
    switch (phase) {
        case engine::TouchPhase::Began:
            command.kind = CommandKind::Down;
            break;
        case engine::TouchPhase::Moved:
            command.kind = CommandKind::Move;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            command.kind = CommandKind::Up;
            break;
    }
    ReferencePoint reference = pixelsToReference(pixels);
    command.x = reference.x;
    command.y = reference.y;
    line(formatCommand(command));
}

void InputRecorder::backKey() {
    line(lineOf(CommandKind::KeyBack));
}
void InputRecorder::background() {
    line(lineOf(CommandKind::Background));
}
void InputRecorder::foreground() {
    line(lineOf(CommandKind::Foreground));
}

std::string InputRecorder::script() const {
    std::string text = lines_;
    std::uint64_t now = frameClock_();
    if (now > lastFrame_) text += waitLines(now - lastFrame_);
    return text;
}

bool InputRecorder::save(const std::string& path, std::string& error) const {
    return writeOutputFile(path, script(), error);
}

}  // namespace runner
