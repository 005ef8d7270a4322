// Whole-file replacement that never leaves half a file behind, with seams to test faults.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What a failed write does to the file already at the path.
enum class IfWriteFails {
    KeepOldFile,    // the stored settings: the old values are better than none
    RemoveOldFile,  // pictures handed on as the newest: an old one must never pass for the new
};

// Writes `bytes` to a temporary file beside `path`, syncs it to the disk, then renames it over
// `path`. The temporary file has a fresh short name and is created exclusively, so a link
// planted in a shared folder is never followed and a name of 255 bytes still fits. False and
// the reason in `error` ("cannot write "PATH": No space left on device") when any step fails,
// closing included; no temporary file is left behind. Logs nothing: the caller says it.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                           IfWriteFails ifFails = IfWriteFails::KeepOldFile);

// A new, empty file at `path` for writing as it grows (a log), opened the way
// replaceFileAtomically opens its temporary and then renamed into place: whatever had the name
// before, a link included, is replaced, never followed or truncated. The file descriptor, or -1
// with the reason in `error`.
int createReplacingFile(const std::string& path, std::string& error);

// The temporaries a write cut short by a kill left in `folder`: files named ".makeover-..."
// unchanged for longer than any live write could take (an hour) are removed; a fresh one, a link
// or a folder of such a name stays. How many went (0 also when the folder cannot be read).
inline constexpr int kStaleTemporarySeconds = 60 * 60;
int removeStaleTemporaries(const std::string& folder);

// Removes the file at `path`, never a folder, as a failed write with RemoveOldFile does; when the
// file stays, why is added to `error`.
void removeOldFile(const std::string& path, std::string& error);

// Tests only: called after the new file is written and synced, before the rename; returning
// true behaves like a crash at that moment (the rename never happens, the call reports false).
using InterruptBeforeRename = std::function<bool(const std::string& path)>;
void setInterruptBeforeRename(InterruptBeforeRename hook);

// Tests only: the errno the write of `path` fails with halfway through, as a full disk or a
// failing device would (0: written for real).
using WriteFault = std::function<int(const std::string& path)>;
void setWriteFault(WriteFault hook);

}  // namespace engine
