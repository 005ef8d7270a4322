// The program's own whole files (dumps, the recording): written whole and checked to the end.
#pragma once

#include <string>
#include <string_view>

namespace runner {

// Who named the file: the person on the command line (`--record /dev/stdout`, a link to the
// terminal, is theirs to follow), or a script naming a file in --out, where anyone may have
// planted a link.
enum class NamedBy { CommandLine, Script };

// Replaces `path` with `bytes` (synced, then renamed over it); a device or a pipe at the name is
// written in place, reached through a link only when the command line named it. False and the
// reason, naming the file, in `error` when any step fails, closing included; no older file then
// stays at `path` to pass for this run's.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error,
                     NamedBy namedBy = NamedBy::CommandLine);

}  // namespace runner
