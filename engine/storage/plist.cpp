// Reads an XML property list into a PlistValue tree, refusing anything it does not understand.
#include "engine/storage/plist.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/decimal.h"

namespace engine {

namespace {

// Nesting beyond this is no particle file of ours, and refusing it keeps the stack safe.
constexpr int kMaxDepth = 64;

// The result points into `s` and lives no longer than it; text of nothing but whitespace gives an
// empty view.
std::string_view trimmed(const char* s) {
    std::string_view v(s);
    const auto first = v.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = v.find_last_not_of(" \t\r\n");
    return v.substr(first, last - first + 1);
}

// True for elements that only hold text (leading comments and whitespace aside).
bool holdsOnlyText(const pugi::xml_node& node) {
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) return false;
    return true;
}

// Walks the XML by recursion: read() picks the kind by element name, and readDict() and
// readArray() call it again for what they hold. The first failure writes the message, and each
// level above just returns false, so that message reaches the caller unchanged.
class Reader {
  public:
    explicit Reader(std::string& error) : error_(error) {}

    // The top value has depth 0 and each dict or array adds 1, so depth 64 is still read and 65 is
    // refused. `out` must be a fresh value, since entries and items are appended to it.
    bool read(const pugi::xml_node& node, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nested deeper than %d levels", kMaxDepth);
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDict(node, out, depth);
        if (std::strcmp(name, "array") == 0) return readArray(node, out, depth);
        // The element's name is the whole value, so whatever it may contain is not looked at.
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.kind = PlistValue::Kind::Boolean;
            out.number = name[0] == 't' ? 1 : 0;
            return true;
        }
        // Containers and booleans have returned by now; what is left must be text, and an element
        // inside it would otherwise be lost without a word.
        if (!holdsOnlyText(node)) return fail("<%s> holds elements", name);
        const std::string_view text = trimmed(node.child_value());
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0 ||
            std::strcmp(name, "date") == 0) {
            // Data and dates are kept as the text they were written in, without decoding.
            out.kind = PlistValue::Kind::String;
            // Strings keep their spaces: a file name may hold one.
            out.text = node.child_value();
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            out.kind = PlistValue::Kind::Real;
            return readNumber(text, out.number, name);
        }
        if (std::strcmp(name, "integer") == 0) {
            out.kind = PlistValue::Kind::Integer;
            long long n = 0;
            // The whole text must be used up: "12" is taken here, while "1.5" stops at the point
            // and goes on to readNumber(). A value too big for long long takes that way too. The
            // kind stays Integer in both cases.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
                // An integer written with a fraction or exponent is still a number we can use.
                return readNumber(text, out.number, name);
            }
            // A double holds whole numbers exactly up to 2^53; beyond that the value is rounded.
            out.number = static_cast<double>(n);
            return true;
        }
        return fail("unknown element <%s>", name);
    }

  private:
    bool readDict(const pugi::xml_node& node, PlistValue& out, int depth) {
        out.kind = PlistValue::Kind::Dict;
        pugi::xml_node child = node.first_child();
        // Each round takes a key and the element after it. For <key>a</key><real>2</real> the
        // first is `child` and the second `value`; moving `child` to `value` at the end lets the
        // loop step past the pair.
        for (; child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0)
                return fail("<%s> in a dict where a <key> belongs", child.name());
            // Keys are trimmed, unlike string values, so a key broken over lines is still found by
            // its plain name.
            std::string key(trimmed(child.child_value()));
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            // Reached when the last key of a dict stands alone.
            if (!value) return fail("key \"%s\" has no value", key.c_str());
            PlistValue v;
            if (!read(value, v, depth + 1)) return false;
            // A repeated key is kept as a second entry, not refused and not merged.
            out.entries.push_back({std::move(key), std::move(v)});
            child = value;
        }
        return true;
    }

    bool readArray(const pugi::xml_node& node, PlistValue& out, int depth) {
        out.kind = PlistValue::Kind::Array;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue v;
            // One bad item fails the whole array, and with it the whole parse.
            if (!read(child, v, depth + 1)) return false;
            out.items.push_back(std::move(v));
        }
        return true;
    }

    bool readNumber(std::string_view text, double& number, const char* name) {
        const auto [end, ec] = readDouble(text.data(), text.data() + text.size(), number);
        // Trailing characters count as an error, so "12px" is refused, not read as 12.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return fail("<%s> \"%.*s\" is not a number", name,
                        static_cast<int>(text.size() > 40 ? 40 : text.size()), text.data());
        return true;
    }

    // The attribute counts the hidden `this` as argument 1, hence 2 and 3. It makes the compiler
    // check the arguments against the format. Messages longer than the buffer are cut, never
    // overrun.
    bool fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char buffer[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        error_ = buffer;
        return false;
    }

    // The caller's string, which must outlive the reader.
    std::string& error_;
};

}  // namespace

// Searches in order, which suits small dictionaries. A value of another kind has no entries when
// it comes from parsePlist(), so the answer is null. The pointer holds only while `entries` is
// unchanged.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (const PlistEntry& e : entries)
        if (e.key == key) return &e.value;
    return nullptr;
}

bool parsePlist(std::string_view xml, PlistValue& out, std::string& error) {
    pugi::xml_document doc;
    // pugixml knows no external entities, so a file can never pull another one in.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        error = std::string("the root element is <") + root.name() + ">, not <plist>";
        return false;
    }
    pugi::xml_node value;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        // A node handle tests true once it refers to something, so this catches the second element
        // under the root.
        if (value) {
            error = "<plist> holds more than one value";
            return false;
        }
        value = child;
    }
    if (!value) {
        error = "<plist> is empty";
        return false;
    }
    // Built aside and moved out only on success, so a failure halfway leaves the caller's value as
    // it was.
    PlistValue result;
    Reader reader(error);
    if (!reader.read(value, result, 0)) return false;
    out = std::move(result);
    return true;
}

}  // namespace engine
