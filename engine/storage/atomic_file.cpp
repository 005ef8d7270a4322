// Write-sync-rename: the one way the game and the program replace a whole file.
#include "engine/storage/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/random.h"
#include "engine/storage/keep_file.h"

namespace engine {

namespace {

// Every temporary's name starts so: what a kill leaves behind is found again by it.
constexpr char kTemporaryPrefix[] = ".makeover-";

InterruptBeforeRename gInterrupt;
WriteFault gWriteFault;

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

// False with errno set when the bytes could not all be written.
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

bool writeWithFaults(int fd, const std::string& path, std::string_view bytes) {
    if (int fault = gWriteFault ? gWriteFault(path) : 0) {
        writeAll(fd, bytes.substr(0, bytes.size() / 2));
        errno = fault;
        return false;
    }
    return writeAll(fd, bytes);
}

// The temporary file's name is made up afresh and created with O_EXCL: whatever someone else
// put in a shared folder under any name, a link included, is never opened, let alone followed.
// It is short, so it fits beside a file whose own name takes all 255 bytes.
int createTemporaryBeside(const std::string& path, std::string& temporary) {
    const std::string folder = folderOf(path);
    static std::uint64_t counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::uint64_t bits = 0;
        if (!systemEntropy(&bits, sizeof bits))
            bits = (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter;
        char name[32];
        std::snprintf(name, sizeof name, "%s%012llx", kTemporaryPrefix,
                      static_cast<unsigned long long>(bits & 0xFFFFFFFFFFFFull));
        temporary = folder + "/" + name;
        int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                           IfWriteFails ifFails) {
    auto fail = [&](int code, const std::string& temporary) {
        error = "cannot write \"" + path + "\": " + std::strerror(code);
        if (!temporary.empty()) ::unlink(temporary.c_str());
        if (ifFails == IfWriteFails::RemoveOldFile) removeOldFile(path, error);
        return false;
    };
    std::string temporary;
    int fd = createTemporaryBeside(path, temporary);
    if (fd < 0) return fail(errno, {});
    bool ok = writeWithFaults(fd, path, bytes) && ::fsync(fd) == 0;
    int code = ok ? 0 : errno;
    // A file system may report a lost write only when the file is closed.
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) return fail(code, temporary);
    if (gInterrupt && gInterrupt(path)) {
        error = "cannot write \"" + path + "\": interrupted before the rename";
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno, temporary);
    keepReplacedFile(path);
    return true;
}

int createReplacingFile(const std::string& path, std::string& error) {
    std::string temporary;
    int fd = createTemporaryBeside(path, temporary);
    if (fd >= 0 && std::rename(temporary.c_str(), path.c_str()) == 0) return fd;
    const int code = errno;
    error = "cannot write \"" + path + "\": " + std::strerror(code);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
    }
    return -1;
}

int removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::time_t before = std::time(nullptr) - kStaleTemporarySeconds;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) != 0)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_mtime >= before)
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void removeOldFile(const std::string& path, std::string& error) {
    // unlink() never takes a folder, so a folder in the way stays where it is.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != EISDIR)
        error +=
            std::string("; the older file there could not be removed: ") + std::strerror(errno);
}

void setInterruptBeforeRename(InterruptBeforeRename hook) {
    gInterrupt = std::move(hook);
}

void setWriteFault(WriteFault hook) {
    gWriteFault = std::move(hook);
}

}  // namespace engine
