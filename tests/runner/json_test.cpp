// The JSON text of the event log and the dump, pinned: numbers, strings, key order and layout are
// what scripts outside the repository read, byte for byte.
#include "runner/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runner/event_log.h"
#include "runner/utf8.h"

namespace runner {
namespace {

std::string oneLine(const Json& value) {
    return writeJson(value, JsonLayout::OneLine);
}

TEST(Json, NumbersTakeTheirShortestExactForm) {
    const struct {
        Json number;
        const char* text;
    } cases[] = {
        {1.0, "1"},
        {0.5f, "0.5"},
        {1.2f, "1.2"},  // a float written as the float it is, not as 1.2000000476837158
        {0.1, "0.1"},
        {-0.0, "0"},
        {-0.0f, "0"},
        {1.0 / 3, "0.3333333333333333"},
        {500000.0f, "5e+05"},  // the parked nodes' places in a dump
        {5000000.0, "5e+06"},
        {0.0005, "5e-04"},
        {123.456, "123.456"},
        {std::nan(""), "null"},
        {INFINITY, "null"},
        {std::int64_t{-42}, "-42"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const auto& c : cases) EXPECT_EQ(oneLine(c.number), c.text) << c.text;
}

TEST(Json, StringsAreEscapedAndBytesThatAreNotUtf8BecomeReplacementCharacters) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"x==>1.0", "\"x==>1.0\""},
        {"a\"b\\c\nd\te/f", "\"a\\\"b\\\\c\\nd\\te/f\""},
        {std::string("\x01\0z\x1f", 4), "\"\\u0001\\u0000z\\u001f\""},
        {"\b\f", "\"\\b\\f\""},
        {"h\xC3\xA9llo", "\"h\xC3\xA9llo\""},
        // A stray byte or a cut sequence must not make the whole log line unreadable.
        {"bad\xFF", "\"bad\xEF\xBF\xBD\""},
        {"cut\xC3", "\"cut\xEF\xBF\xBD\""},
        {"\xE2\x82!", "\"\xEF\xBF\xBD\xEF\xBF\xBD!\""},  // one replacement a byte
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        const std::string written = oneLine(c.text);
        EXPECT_EQ(written, c.json);
        // and reads back as the text, replacement characters and all
        EXPECT_EQ(Json::parse(written).get<std::string>(), withReplacementCharacters(c.text));
    }
    Json keyed;
    keyed["k\xFF"] = 1;
    EXPECT_EQ(oneLine(keyed), "{\"k\xEF\xBF\xBD\":1}");
}

TEST(Json, KeysKeepTheirOrderAndIndentingKeepsArraysOfPlainValuesOnOneLine) {
    Json json;
    json["p"] = {1, 2.5f};
    json["c"] = Json::array({Json{{"n", "a"}}});
    json["e"] = Json::array();
    json["o"] = Json::object();
    json["a"] = true;
    EXPECT_EQ(writeJson(json, JsonLayout::Indented),
              "{\n  \"p\": [1, 2.5],\n  \"c\": [\n    {\n      \"n\": \"a\"\n    }\n  ],\n"
              "  \"e\": [],\n  \"o\": {},\n  \"a\": true\n}");
    EXPECT_EQ(oneLine(json), "{\"p\":[1,2.5],\"c\":[{\"n\":\"a\"}],\"e\":[],\"o\":{},\"a\":true}");
}

TEST(EventLogLine, HasTimeTypeAndFieldsInOrder) {
    engine::TraceField fields[] = {{"file", std::string("tap.mp3")},
                                   {"loop", false},
                                   {"pitch", 1.0},
                                   {"count", std::int64_t{3}},
                                   {"gain", static_cast<double>(0.8f)}};
    EXPECT_EQ(EventLog::formatLine(61.0 / 60, "effect", fields),
              "{\"t\":1.0167,\"type\":\"effect\",\"file\":\"tap.mp3\",\"loop\":false,"
              "\"pitch\":1,\"count\":3,\"gain\":0.8}");
    EXPECT_EQ(EventLog::formatLine(0, "scene", {}), "{\"t\":0,\"type\":\"scene\"}");
}

}  // namespace
}  // namespace runner
