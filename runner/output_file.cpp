// Whole output files through the engine's write-sync-rename, devices and pipes in place.
#include "runner/output_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/storage/atomic_file.h"

namespace runner {

namespace {

// `--record /dev/stdout` asks for the script on the terminal, not for a file renamed over it.
// A link a script's name meets is replaced like any file: never followed to a device.
bool isDeviceOrPipe(const std::string& path, NamedBy namedBy) {
    struct stat st {};
    const int found =
        namedBy == NamedBy::CommandLine ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return found == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode);
}

bool writeInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
              std::fflush(file) == 0;
    int code = errno;
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) error = "cannot write \"" + path + "\": " + std::strerror(code);
    return ok;
}

}  // namespace

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error,
                     NamedBy namedBy) {
    if (isDeviceOrPipe(path, namedBy)) return writeInPlace(path, bytes, error);
    return engine::replaceFileAtomically(path, bytes, error, engine::IfWriteFails::RemoveOldFile);
}

}  // namespace runner
