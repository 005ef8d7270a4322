// The asset folder lookup and the writable folder, with the XDG default on a desktop.
#include "engine/storage/file_system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

// Stops at one character, so "/" stays the root and "/data//" becomes "/data"; an empty string
// stays empty.
std::string withoutTrailingSeparators(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// An empty HOME counts as unset and falls through to the password database. The result is empty
// when neither names a folder, which callers must handle.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

void FileSystem::setAssetRoot(std::string dir) {
    assetRoot_ = withoutTrailingSeparators(std::move(dir));
}

// Checks the name part by part between slashes: "a/b" passes, while "a//b", "./a" and "a/../b"
// fail.
bool FileSystem::isPlainAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // The path later goes to the system as a C string, which would end at an embedded NUL and
        // name another file.
        if (part.find('\0') != std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

std::string FileSystem::assetPath(std::string_view name) const {
    if (!isPlainAssetName(name)) {
        ENGINE_WARN("asset name \"%.*s\" rejected: assets are looked up by plain names",
                    static_cast<int>(name.size()), name.data());
        return {};
    }
    // Without a root the path below would become "/name", at the top of the file system.
    if (assetRoot_.empty()) return {};
    std::string path = assetRoot_ + "/" + std::string(name);
    // stat() on Linux compares names exactly, so "bg.mp3" never finds "BG.mp3".
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}

void FileSystem::setWritableFolder(std::string dir) {
    writable_ = withoutTrailingSeparators(std::move(dir));
    // Makes the next writablePath() create the new folder and clear its stale temporaries; nothing
    // touches the disk here.
    writableReady_ = false;
}

std::string FileSystem::defaultWritableFolder() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return withoutTrailingSeparators(data) + "/makeover";
    std::string home = homeFolder();
    if (home.empty()) return "/tmp/makeover";
    return withoutTrailingSeparators(home) + "/.local/share/makeover";
}

std::string FileSystem::writableFolder() const {
    return writable_.empty() ? defaultWritableFolder() : writable_;
}

std::string FileSystem::writablePath() {
    // The default is fixed at the first call; later changes to the environment count only after
    // setWritableFolder() is given an empty string.
    if (writable_.empty()) writable_ = defaultWritableFolder();
    // StoredSettings comes through here on every access, so the flag spares it a folder creation
    // and scan each time. After a failure the flag stays false: the path is still returned, and
    // the next call tries again.
    if (!writableReady_) {
        std::error_code ec;
        std::filesystem::create_directories(writable_, ec);
        if (ec) {
            ENGINE_WARN("cannot create the writable folder \"%s\": %s", writable_.c_str(),
                        ec.message().c_str());
        } else {
            writableReady_ = true;
            // A write killed halfway (a phone's app is killed at any moment) leaves its
            // temporary; nothing else would ever remove it.
            if (int removed = removeStaleTemporaries(writable_))
                ENGINE_LOG("removed %d unfinished temporary file%s left in \"%s\"", removed,
                           removed == 1 ? "" : "s", writable_.c_str());
        }
    }
    return writable_;
}

bool FileSystem::writeFile(std::string_view name, std::string_view bytes) {
    if (!isPlainAssetName(name)) {
        ENGINE_WARN("file name \"%.*s\" rejected: files are written inside the writable folder",
                    static_cast<int>(name.size()), name.data());
        return false;
    }
    // Only the writable folder itself is created, so for "sub/a.txt" the folder "sub" must already
    // exist or the write fails.
    std::string path = writablePath() + "/" + std::string(name);
    std::string error;
    // With the default IfWriteFails a failed write keeps the older file.
    if (!replaceFileAtomically(path, bytes, error)) {
        ENGINE_WARN("%s", error.c_str());
        return false;
    }
    trace("file", {{"op", std::string("write")},
                   {"path", std::string(name)},
                   {"bytes", static_cast<std::int64_t>(bytes.size())}});
    return true;
}

}  // namespace engine
