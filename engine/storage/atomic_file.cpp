// Write-sync-rename: the one way the game replaces a file in its writable folder.
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

InterruptBeforeRename gInterrupt;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename itself lives in the folder's entry list; syncing the folder makes it survive too.
void syncFolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENGINE_WARN("cannot write \"%s\": %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ENGINE_WARN("cannot write \"%s\": %s", temp.c_str(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (gInterrupt && gInterrupt(path)) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ENGINE_WARN("cannot replace \"%s\": %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

void setInterruptBeforeRename(InterruptBeforeRename hook) {
    gInterrupt = std::move(hook);
}

}  // namespace engine
