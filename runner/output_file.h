// The program's own whole files (dumps, the recording): written whole and checked to the end.
#pragma once

#include <string>
#include <string_view>

namespace runner {

// Replaces `path` with `bytes` (synced, then renamed over it); a device or a pipe named on the
// command line is written in place. False and the reason, naming the file, in `error` when any
// step fails, closing included; no older file then stays at `path` to pass for this run's.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace runner
