// The site's icons: the character's face on the page's colour, for a home screen, a browser tab
// and the install prompt.
#pragma once

#include <string>

namespace assetgen {

// Writes every icon into `dir` (made when missing); false with `error` when one cannot be written.
bool writeIcons(const std::string& dir, std::string& error);

}  // namespace assetgen
