// Reads assets.list: one asset a line, numbered families expanded.
#include "asset_list.h"

#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Turns the text list into one entry for each file to make. A line holds a kind, a name and, when
// the name contains "%d", a first and last number. Reading stops at the first bad line with its
// place in the error, and entries from earlier lines stay in the output.
struct KindName {
    const char* word;
    AssetKind kind;
};

constexpr KindName kKinds[] = {
    {"picture", AssetKind::Picture},
    {"texture", AssetKind::Texture},
    {"particle", AssetKind::Particle},
    {"sound", AssetKind::Sound},
};

bool kindFromWord(const std::string& word, AssetKind& kind) {
    for (const KindName& k : kKinds) {
        if (word == k.word) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string expandPattern(const std::string& pattern, int number) {
    const auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    // Replaces the first "%d" only; the 2 skips its two characters.
    return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

bool readAssetList(const std::string& path, std::vector<AssetEntry>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        // Cuts a comment off before the words are split, so a name cannot contain '#'.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string kindWord, name;
        // Blank lines and lines with only a comment hold no word and are passed over.
        if (!(words >> kindWord)) continue;
        AssetKind kind;
        if (!kindFromWord(kindWord, kind)) {
            error = where + "unknown kind \"" + kindWord + "\"";
            return false;
        }
        if (!(words >> name)) {
            error = where + "a name is missing";
            return false;
        }
        const bool numbered = name.find("%d") != std::string::npos;
        int first = 0, last = 0;
        if (numbered && !(words >> first >> last)) {
            error = where + "\"" + name + "\" needs its first and last number";
            return false;
        }
        std::string extra;
        // Refuses leftover words and ranges that start below 1 or run backwards. Since families
        // start at 1, the number 0 can mark a single file.
        if (words >> extra || (numbered && (first < 1 || last < first))) {
            error = where + "cannot read \"" + line + "\"";
            return false;
        }
        if (!numbered) {
            out.push_back({kind, name, name, 0});
            continue;
        }
        // Both ends are included: "hat_%d.png 2 4" gives hat_2.png, hat_3.png and hat_4.png.
        for (int n = first; n <= last; ++n) out.push_back({kind, expandPattern(name, n), name, n});
    }
    return true;
}

}  // namespace assetgen
