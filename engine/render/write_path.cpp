// Paths of written files as the event log shows them.
#include "engine/render/write_path.h"

#include <filesystem>

#include "engine/storage/file_system.h"

namespace engine {

// Shortens a file path for the log by comparing normalized paths, and gives the original string
// back when the file is not strictly below the folder.
std::string relativeToFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return path;
    namespace fs = std::filesystem;
    fs::path p = fs::path(path).lexically_normal();
    fs::path f = fs::path(folder).lexically_normal();
    fs::path rel = p.lexically_relative(f);
    // Empty means no relative route exists; for /a/c/x against /a/b the result ../c/x starts
    // outside the folder.
    if (rel.empty() || *rel.begin() == "..") return path;
    std::string s = rel.generic_string();
    return s == "." ? path : s;
}

std::string pathForLog(const std::string& path) {
    return relativeToFolder(path, FileSystem::instance().writableFolder());
}

}  // namespace engine
