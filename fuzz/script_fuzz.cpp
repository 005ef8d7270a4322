// Fuzz target: any text as a script. A refused script names one of its lines; an accepted one,
// written back line by line as the recorder writes, reads as the very same commands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runner/script.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& line) {
    std::fprintf(stderr, "script fuzz: %s: '%s'\n", what, line.c_str());
    std::abort();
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
