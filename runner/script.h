// The script language: one command a line, read and checked whole before anything runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum class CommandKind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    KeyBack,
    Background,
    Foreground,
    Shot,
    Dump,
    Quit
};

// Points are in the 768 × 1024 reference frame, y up; times in seconds.
struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;  // 1-based line of the script it came from
    // Doubles, so that every pixel of a recorded touch has a point that lands on it exactly.
    double x = 0, y = 0;    // tap, down, move, up; the start of a drag
    double x2 = 0, y2 = 0;  // the end of a drag
    double seconds = 0;     // wait, drag
    std::string name;       // shot, dump: a plain file name inside --out
};

struct Script {
    std::vector<Command> commands;
};

struct ScriptError {
    int line = 0;  // 0: the file itself could not be read
    std::string message;
    // "FILE:LINE: message", every byte of it printable on a terminal.
    std::string describe(std::string_view source) const;
};

struct ParsedScript {
    std::optional<Script> script;
    ScriptError error;
};

// A wait (or a drag) longer than a day of game time is a typo, not a plan.
inline constexpr double kMaxWaitSeconds = 24 * 60 * 60;
// A script is a few lines of text; anything larger was named by mistake.
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;

ParsedScript parseScript(std::string_view text);
// Reads a script file (or a pipe); a folder, a device or more than kMaxScriptBytes is refused
// with the reason at once, before anything is parsed.
ParsedScript loadScript(const std::string& path);

// Frames that `seconds` of game time take at 60 frames a second (rounded to the nearest frame).
long framesFor(double seconds);

// The command as a script line, numbers in their shortest exact form: parsing it gives it back.
std::string formatCommand(const Command& command);

}  // namespace runner
