// What the command line's folders are found to be before anything runs: a folder to read from, a
// folder to write into (or one that can be made).
#pragma once

#include <string>

namespace runner {

// Empty when `path` is a folder that can be read; else what is wrong with it ("no such folder",
// "is a file, not a folder", "is a loop of links").
std::string problemWithReadableFolder(const std::string& path);

// Empty when `path` is a folder that can be written, or when the nearest folder above it that
// exists can be, so that it can be made; else what is wrong ("is a file, not a folder", "lies
// under d/f, a file", "cannot be written: Read-only file system").
std::string problemWithWritableFolder(const std::string& path);

}  // namespace runner
