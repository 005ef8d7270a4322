// Fuzz target: any text as a script. A refused script names one of its lines in a message a
// terminal shows as it is; an accepted one, written back line by line as the recorder writes,
// reads as the very same commands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runner/script.h"
#include "runner/utf8.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& line) {
    std::fprintf(stderr, "script fuzz: %s: '%s'\n", what, runner::printable(line).c_str());
    std::abort();
}

// What a terminal shows as it is: well-formed UTF-8 without C0, DEL or C1 controls.
bool terminalSafe(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = runner::utf8SequenceLength(text, i);
        if (n == 0 || c < 0x20 || c == 0x7F) return false;
        if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
        i += n;
    }
    return true;
}

// The line a command came from is where it stood, not what it says.
bool sameCommand(const runner::Command& a, const runner::Command& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.seconds == b.seconds && a.name == b.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const runner::ParsedScript parsed = runner::parseScript(text);
    if (!parsed.script) {
        const long lines = 1 + std::count(text.begin(), text.end(), '\n');
        if (parsed.error.line < 1 || parsed.error.line > lines)
            fail("refused at a line the script does not have", parsed.error.message);
        if (parsed.error.message.empty()) fail("refused without a reason", "");
        // The message goes to a terminal: the script's bytes are shown, never obeyed, and a
        // long word does not make it a page.
        const std::string said = parsed.error.describe("fuzz.script");
        if (!terminalSafe(said)) fail("a refusal would reach the terminal raw", said);
        if (said.size() > 1024) fail("a refusal runs long", said);
        return 0;
    }

    std::string written;
    for (const runner::Command& command : parsed.script->commands)
        written += runner::formatCommand(command) + "\n";
    const runner::ParsedScript again = runner::parseScript(written);
    if (!again.script) fail("a written line is refused", again.error.message);
    const auto& before = parsed.script->commands;
    const auto& after = again.script->commands;
    if (after.size() != before.size()) fail("written back, the script has another length", "");
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!sameCommand(before[i], after[i]))
            fail("a line reads back as another command", runner::formatCommand(before[i]));
        if (after[i].line != static_cast<int>(i) + 1)
            fail("a written command is not on its own line", runner::formatCommand(after[i]));
    }
    return 0;
}
