// Where the drawing layer finds asset files by name.
#pragma once

#include <string>

namespace engine {

// The full path of an asset (exact, case-sensitive name), or empty when there is none.
std::string assetPathFor(const std::string& name);

}  // namespace engine
