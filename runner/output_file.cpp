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
bool isDeviceOrPipe(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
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

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
    if (isDeviceOrPipe(path)) return writeInPlace(path, bytes, error);
    return engine::replaceFileAtomically(path, bytes, error, engine::IfWriteFails::RemoveOldFile);
}

}  // namespace runner
