// Writing input down as script lines, with the waits between them in whole frames.
#include "runner/input_recorder.h"

#include <cmath>

#include "runner/output_file.h"
#include "runner/reference_frame.h"
#include "runner/script.h"

namespace runner {

namespace {

std::string waitLine(std::uint64_t frames) {
    Command wait;
    wait.kind = CommandKind::Wait;
    // Six decimals are plenty to come back as the same frame count, and stay readable.
    wait.seconds = std::round(static_cast<double>(frames) / 60.0 * 1e6) / 1e6;
    return formatCommand(wait);
}

}  // namespace

InputRecorder::InputRecorder(std::function<std::uint64_t()> frameClock)
    : frameClock_(std::move(frameClock)), lastFrame_(frameClock_()) {
    lines_ = "# recorded by makeover --record; play it back with --script\n";
}

void InputRecorder::line(const std::string& text) {
    std::uint64_t now = frameClock_();
    if (now > lastFrame_) lines_ += waitLine(now - lastFrame_) + "\n";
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
    line("key back");
}
void InputRecorder::background() {
    line("background");
}
void InputRecorder::foreground() {
    line("foreground");
}

std::string InputRecorder::script() const {
    std::string text = lines_;
    std::uint64_t now = frameClock_();
    if (now > lastFrame_) text += waitLine(now - lastFrame_) + "\n";
    return text;
}

bool InputRecorder::save(const std::string& path, std::string& error) const {
    return writeOutputFile(path, script(), error);
}

}  // namespace runner
