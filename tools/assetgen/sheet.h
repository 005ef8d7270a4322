// The contact sheet: every picture on one labelled page, and the character assembled as each scene
// shows it, for a person to look over the whole set.
#pragma once

#include <string>
#include <vector>

#include "asset_list.h"

namespace assetgen {

bool writeContactSheet(const std::vector<AssetEntry>& entries, const std::string& path,
                       std::string& error);

}  // namespace assetgen
