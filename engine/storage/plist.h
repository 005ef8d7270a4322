// XML property lists: the small typed tree the particle files are written in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlistEntry;

// One value of a property list. Dictionaries keep their entries in file order.
struct PlistValue {
    enum class Kind { Dict, Array, String, Real, Integer, Boolean };

    Kind kind = Kind::Dict;
    std::string text;                 // String
    double number = 0;                // Real, Integer; Boolean as 0 or 1
    std::vector<PlistValue> items;    // Array
    std::vector<PlistEntry> entries;  // Dict

    // The entry under `key` in a dictionary (the first one if repeated); null when absent.
    const PlistValue* find(std::string_view key) const;
    bool isNumber() const { return kind == Kind::Real || kind == Kind::Integer; }
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

// Parses `<plist><VALUE/></plist>`. False, with `error` saying why, when the text is not a
// well-formed property list; `out` is left untouched then.
bool parsePlist(std::string_view xml, PlistValue& out, std::string& error);

}  // namespace engine
