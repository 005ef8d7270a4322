// The list of every asset the game loads, read from assets.list and expanded to file names.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class AssetKind { Picture, Texture, Particle, Sound };

// One file to make: its name as the game spells it and, for a numbered family, its number.
struct AssetEntry {
    AssetKind kind;
    std::string name;     // the file name, "%d" already replaced
    std::string pattern;  // the name as listed, "%d" kept
    int number;           // the number put in for "%d"; 0 for a single file
};

// Reads the list; on a bad line fills `error` with the line number and what is wrong.
bool readAssetList(const std::string& path, std::vector<AssetEntry>& out, std::string& error);

// "ozi_dressup_hair_%d.png" with 13 gives "ozi_dressup_hair_13.png".
std::string expandPattern(const std::string& pattern, int number);

}  // namespace assetgen
