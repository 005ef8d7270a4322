// How a written file's path appears in the event log: relative to the writable folder when inside.
#pragma once

#include <string>

namespace engine {

// `path` relative to `folder` when it lies inside it, otherwise `path` unchanged.
std::string relativeToFolder(const std::string& path, const std::string& folder);
// The same against the game's writable folder.
std::string pathForLog(const std::string& path);

}  // namespace engine
