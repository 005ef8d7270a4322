// The folders of the command line looked at with stat and access, never made or written.
#include "runner/folder_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runner {

namespace {

std::string parentOf(const std::string& path) {
    std::string parent = path;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    auto slash = parent.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : parent.substr(0, slash);
}

// The first folder on the way to `path` that is not one (stat said ENOTDIR).
std::string fileOnTheWay(const std::string& path) {
    for (auto slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return prefix;
    }
    return {};
}

// What stat's failure means for a folder the run needs; empty for ENOENT, which the callers take.
std::string whyUnreachable(const std::string& path, int code) {
    switch (code) {
        case ENOENT:
            return {};
        case ENOTDIR: {
            const std::string file = fileOnTheWay(path);
            return file.empty() ? "lies under a file" : "lies under " + file + ", a file";
        }
        case ELOOP:
            return "is a loop of links";
        default:
            return std::string("cannot be reached: ") + std::strerror(code);
    }
}

}  // namespace

std::string problemWithReadableFolder(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int code = errno;
        return code == ENOENT ? "no such folder" : whyUnreachable(path, code);
    }
    if (!S_ISDIR(st.st_mode)) return "is a file, not a folder";
    if (::access(path.c_str(), R_OK | X_OK) != 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    return {};
}

std::string problemWithWritableFolder(const std::string& path) {
    // A missing folder is made at the start of the run, inside the nearest one that exists.
    std::string folder = path;
    for (;;) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return folder == path ? "is a file, not a folder"
                                      : "lies under " + folder + ", a file";
            if (::access(folder.c_str(), W_OK | X_OK) != 0) {
                const std::string why = std::strerror(errno);
                return folder == path ? "cannot be written: " + why
                                      : "cannot be made in " + folder + ": " + why;
            }
            return {};
        }
        const int code = errno;
        if (code != ENOENT) return whyUnreachable(folder, code);
        if (::lstat(folder.c_str(), &st) == 0) return folder + " is a link that leads nowhere";
        const std::string parent = parentOf(folder);
        if (parent == folder) return "no folder on its way exists";
        folder = parent;
    }
}

}  // namespace runner
