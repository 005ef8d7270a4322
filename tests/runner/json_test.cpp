// JSON text: strings that survive any bytes, numbers that read back exactly, layout of nesting.
#include "runner/json.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runner/event_log.h"

namespace runner {
namespace {

std::string quoted(std::string_view s) {
    std::string out;
    appendJsonString(out, s);
    return out;
}

TEST(Json, StringsAreEscaped) {
    EXPECT_EQ(quoted("x==>1.0"), "\"x==>1.0\"");
    EXPECT_EQ(quoted("a\"b\\c\nd\te"), "\"a\\\"b\\\\c\\nd\\te\"");
    EXPECT_EQ(quoted(std::string_view("\x01\0z", 3)), "\"\\u0001\\u0000z\"");
    EXPECT_EQ(quoted("h\xC3\xA9llo"), "\"h\xC3\xA9llo\"");
    // A stray byte or a cut sequence must not make the whole log line unreadable.
    EXPECT_EQ(quoted("bad\xFF"), "\"bad\xEF\xBF\xBD\"");
    EXPECT_EQ(quoted("cut\xC3"), "\"cut\xEF\xBF\xBD\"");
    EXPECT_EQ(quoted("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(Json, NumbersAreShortAndExact) {
    auto number = [](auto n) {
        std::string out;
        appendJsonNumber(out, n);
        return out;
    };
    EXPECT_EQ(number(1.0), "1");
    EXPECT_EQ(number(0.5f), "0.5");
    EXPECT_EQ(number(static_cast<double>(1.2f)), "1.2");
    EXPECT_EQ(number(0.1), "0.1");
    EXPECT_EQ(number(-0.0f), "0");
    EXPECT_EQ(number(std::nan("")), "null");
    EXPECT_EQ(number(INFINITY), "null");
}

TEST(Json, PrettyObjectsKeepInlineArraysOnOneLine) {
    JsonWriter json(true);
    json.beginObject().key("p").beginArray(true).value(1).value(2.5f).endArray();
    json.key("c").beginArray().beginObject().key("n").value("a").endObject().endArray();
    json.key("e").beginArray().endArray().endObject();
    EXPECT_EQ(json.text(),
              "{\n  \"p\": [1, 2.5],\n  \"c\": [\n    {\n      \"n\": \"a\"\n    }\n  ],\n"
              "  \"e\": []\n}");
}

TEST(EventLogLine, HasTimeTypeAndFieldsInOrder) {
    engine::TraceField fields[] = {{"file", std::string("tap.mp3")},
                                   {"loop", false},
                                   {"pitch", 1.0},
                                   {"count", std::int64_t{3}}};
    EXPECT_EQ(EventLog::formatLine(61.0 / 60, "effect", fields),
              "{\"t\":1.0167,\"type\":\"effect\",\"file\":\"tap.mp3\",\"loop\":false,"
              "\"pitch\":1,\"count\":3}");
    EXPECT_EQ(EventLog::formatLine(0, "scene", {}), "{\"t\":0,\"type\":\"scene\"}");
}

}  // namespace
}  // namespace runner
