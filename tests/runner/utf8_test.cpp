// Stray bytes in text: replaced for the event log, escaped for the terminal, UTF-8 kept as it is.
#include "runner/utf8.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

struct Bytes {
    std::string text;
    std::string replaced;   // withReplacementCharacters
    std::string printable;  // printable
};

const std::string kFFFD = "\xEF\xBF\xBD";

TEST(Utf8, StrayBytesAreReplacedForTheLogAndEscapedForTheTerminal) {
    const Bytes cases[] = {
        {"x==>1.0", "x==>1.0", "x==>1.0"},
        {"h\xC3\xA9llo \xF0\x9F\x8C\x88", "h\xC3\xA9llo \xF0\x9F\x8C\x88",
         "h\xC3\xA9llo \xF0\x9F\x8C\x88"},
        {"bad\xFF", "bad" + kFFFD, "bad\\xff"},
        {"cut\xC3", "cut" + kFFFD, "cut\\xc3"},
        {"\xED\xA0\x80", kFFFD + kFFFD + kFFFD, "\\xed\\xa0\\x80"},  // a surrogate
        {"\xC0\x80", kFFFD + kFFFD, "\\xc0\\x80"},                   // an overlong NUL
        {"\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD, "\\xf4\\x90\\x80\\x80"},
        // Control characters are text to the log (JSON escapes them) but not to a terminal.
        {"\x1b[2J", "\x1b[2J", "\\x1b[2J"},
        {std::string("a\0b", 3), std::string("a\0b", 3), "a\\x00b"},
        {"\x7f\t", "\x7f\t", "\\x7f\\x09"},
        {"\xC2\x9B"
         "31m",
         "\xC2\x9B"
         "31m",
         "\\u009b31m"},                        // C1 CSI
        {"\xC2\xA0", "\xC2\xA0", "\xC2\xA0"},  // no-break space: not a control
        {"a\\x1b", "a\\x1b", "a\\\\x1b"},      // a backslash never looks escaped
    };
    for (const Bytes& c : cases) {
        SCOPED_TRACE(printable(c.text));
        EXPECT_EQ(withReplacementCharacters(c.text), c.replaced);
        EXPECT_EQ(printable(c.text), c.printable);
    }
}

}  // namespace
}  // namespace runner
