// Writing nlohmann documents in the program's text form: its numbers, its indented layout.
#include "runner/json.h"

#include <algorithm>
#include <cmath>

#include "engine/core/decimal.h"
#include "runner/utf8.h"

namespace runner {

namespace {

void appendNumber(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[32];
    const float single = static_cast<float>(number);
    if (static_cast<double>(single) == number)
        out.append(
            buffer,
            engine::writeShortest(buffer, buffer + sizeof buffer, single == 0 ? 0.0f : single).ptr);
    else
        out.append(buffer, engine::writeShortest(buffer, buffer + sizeof buffer, number).ptr);
}

// The library's escaping, with ours of what is not UTF-8 before it.
std::string quoted(const std::string& text) {
    return Json(withReplacementCharacters(text))
        .dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isContainer(const Json& value) {
    return value.is_object() || value.is_array();
}

void appendValue(std::string& out, const Json& value, JsonLayout layout, int depth);

void newLine(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void appendContainer(std::string& out, const Json& value, JsonLayout layout, int depth) {
    const bool object = value.is_object();
    out += object ? '{' : '[';
    // Only what holds further containers is spread over lines: [x, y] pairs read at a glance.
    bool spread = layout == JsonLayout::Indented &&
                  (object || std::any_of(value.begin(), value.end(), isContainer));
    bool first = true;
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (!first) out += layout == JsonLayout::Indented && !spread ? ", " : ",";
        first = false;
        if (spread) newLine(out, depth + 1);
        if (object) {
            out += quoted(item.key());
            out += layout == JsonLayout::Indented ? ": " : ":";
        }
        appendValue(out, *item, layout, depth + 1);
    }
    if (spread && !first) newLine(out, depth);
    out += object ? '}' : ']';
}

void appendValue(std::string& out, const Json& value, JsonLayout layout, int depth) {
    switch (value.type()) {
        case Json::value_t::object:
        case Json::value_t::array:
            appendContainer(out, value, layout, depth);
            break;
        case Json::value_t::string:
            out += quoted(value.get_ref<const std::string&>());
            break;
        case Json::value_t::number_float:
            appendNumber(out, value.get<double>());
            break;
        default:  // null, booleans and integers: the library's own text is ours
            out += value.dump();
            break;
    }
}

}  // namespace

std::string writeJson(const Json& document, JsonLayout layout) {
    std::string out;
    appendValue(out, document, layout, 0);
    return out;
}

}  // namespace runner
