// Making a file just renamed into place last: on a desktop its folder is synced to the disk; in a
// browser the page's storage is told to keep it. Each build links one of keep_file.cpp and
// browser/keep_file.cpp.
#pragma once

#include <string>

namespace engine {

// Called once the new file has its name; a failure is logged, the file stays as it is.
void keepReplacedFile(const std::string& path);

}  // namespace engine
