// Asset lookup for pictures, through the file system service.
#include "engine/render/asset_lookup.h"

#include <filesystem>

namespace engine {

std::string assetPathFor(const std::string& name) {
    // Until the file system service is in place, names are found relative to the working folder.
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) return name;
    return {};
}

}  // namespace engine
