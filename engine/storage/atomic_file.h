// Whole-file replacement that never leaves half a file behind, with a seam to test crashes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to "<path>.tmp", flushes it to the disk, then renames it over `path`.
// False (and one log line) when any step fails; the old file is then untouched.
bool replaceFileAtomically(const std::string& path, std::string_view bytes);

// Tests only: called after the new file is written and synced, before the rename; returning
// true behaves like a crash at that moment (the rename never happens, the call reports false).
using InterruptBeforeRename = std::function<bool(const std::string& path)>;
void setInterruptBeforeRename(InterruptBeforeRename hook);

}  // namespace engine
