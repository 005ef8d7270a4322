// On a desktop: the rename lives in the folder's entry list, so syncing the folder makes it last.
#include "engine/storage/keep_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void keepReplacedFile(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
