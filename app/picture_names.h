// Picture names from the game's patterns, such as "ozi_dressup_hair_%d.png" with an item number.
#pragma once

#include <string>

std::string numberedPicture(const char* pattern, int n);
