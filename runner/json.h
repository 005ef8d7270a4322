// The event log's lines and the scene dump as JSON documents: nlohmann values, written out in the
// one text form these files have always had.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace runner {

// Keys keep the order they were set in: every line and node lists its fields in a fixed order.
using Json = nlohmann::ordered_json;

enum class JsonLayout {
    OneLine,   // the event log: no spaces, one line
    Indented,  // the dump: two spaces a level, arrays of plain values such as [x, y] on one line
};

// The document as text. Strings are escaped by the library after every byte that is not UTF-8 has
// become U+FFFD, so a line stays valid JSON whatever the game logged. Numbers take their shortest
// exact form (1, 0.2, 5e+05), a double that a float holds exactly as that float (1.2f as 1.2),
// -0 as 0 and what is not finite as null: the library itself would write 1.0 and 500000.0.
std::string writeJson(const Json& document, JsonLayout layout);

}  // namespace runner
