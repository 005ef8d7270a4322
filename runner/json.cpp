// The JSON writer behind the event log and the scene dump.
#include "runner/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runner/utf8.h"

namespace runner {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t n = utf8SequenceLength(text, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void appendJsonNumber(std::string& out, float number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    if (number == 0) number = 0;  // no "-0"
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, number);
    out.append(buf, result.ptr);
}

void appendJsonNumber(std::string& out, double number) {
    if (std::isfinite(number) && static_cast<double>(static_cast<float>(number)) == number) {
        appendJsonNumber(out, static_cast<float>(number));
        return;
    }
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, number);
    out.append(buf, result.ptr);
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.first) out_ += pretty_ && level.inlined ? ", " : ",";
    if (pretty_ && !level.inlined) {
        out_ += '\n';
        out_.append(levels_.size() * 2, ' ');
    }
    level.first = false;
}

void JsonWriter::open(char bracket, bool inlined) {
    beforeValue();
    out_ += bracket;
    bool parentInline = !levels_.empty() && levels_.back().inlined;
    levels_.push_back({true, inlined || parentInline});
}

void JsonWriter::close(char bracket) {
    Level level = levels_.back();
    levels_.pop_back();
    if (pretty_ && !level.inlined && !level.first) {
        out_ += '\n';
        out_.append(levels_.size() * 2, ' ');
    }
    out_ += bracket;
}

JsonWriter& JsonWriter::beginObject(bool inlined) {
    open('{', inlined);
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}
JsonWriter& JsonWriter::beginArray(bool inlined) {
    open('[', inlined);
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    appendJsonString(out_, name);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    appendJsonString(out_, text);
    return *this;
}
JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ += std::to_string(number);
    return *this;
}
JsonWriter& JsonWriter::value(double number) {
    beforeValue();
    appendJsonNumber(out_, number);
    return *this;
}
JsonWriter& JsonWriter::value(float number) {
    beforeValue();
    appendJsonNumber(out_, number);
    return *this;
}
JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

}  // namespace runner
