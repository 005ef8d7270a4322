// The hand-read decimal gives what std::from_chars gives, value, end and error alike, so scripts
// and particle files read the same in a browser as on a desktop.
#include "engine/core/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Many rows test where reading stops as much as the value: "1e+" is read as 1 with the end before
// the e, and "12abc" as 12. Others must be refused from the start, such as "+1" and " 1".
const char* const kTexts[] = {
    "0",
    "384",
    "-2.5",
    "0.25",
    ".5",
    "5.",
    "-.5",
    "1e3",
    "1E-3",
    "2.5e+2",
    "1e",
    "1e+",
    "1.5e-x",
    "",
    "-",
    ".",
    "-.",
    "+1",
    " 1",
    "1 ",
    "0x10",
    "12abc",
    "3.14159265358979323846",
    "1e400",
    "-1e400",
    "1e-400",
    "inf",
    "-INF",
    "Infinity",
    "infin",
    "nan",
    "NaN(123)",
    "nan(",
    "nan(x y)",
    "00012.5000",
    "1.2.3",
    "e5",
    "--1",
    "7e0001",
};

TEST(Decimal, TheHandReadNumberIsWhatFromCharsReads) {
    for (const char* text : kTexts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const char* last = text + std::strlen(text);
        // Both begin at the same odd value, because from_chars leaves its result untouched on an
        // error. A hand-written reader that stored something in that case would no longer match.
        double expected = -42, got = -42;
        const auto want = std::from_chars(text, last, expected);
        const auto have = engine::readDoubleByHand(text, last, got);
        EXPECT_EQ(have.ptr - text, want.ptr - text);
        EXPECT_EQ(have.ec, want.ec);
        // NaN is not equal even to itself, so it needs its own check.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, expected);
    }
}

template <class T>
std::string library(T value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The type matters: the shortest text for 0.1f is "0.1", but the same number widened to double
// needs many more digits. Floats must therefore reach the writer as floats.
template <class T>
std::string byHand(T value) {
    char buffer[64];
    return std::string(buffer,
                       engine::writeShortestByHand(buffer, buffer + sizeof buffer, value).ptr);
}

// Numbers the logs and dumps hold (game times, hues, positions), the edges of the formats, and
// a great many of every size.
TEST(Decimal, TheHandWrittenNumberIsWhatToCharsWrites) {
    // to_chars takes the shorter of plain and exponent form, so 100 stays "100" while 1e9 becomes
    // "1e+09". The table has values on both sides of that choice, the negative zero, the smallest
    // and largest doubles, and infinity and NaN, which the random loop skips.
    const double kDoubles[] = {0.0,
                               -0.0,
                               1,
                               -1,
                               0.2,
                               3.5167,
                               1.0 / 3,
                               100,
                               1e9,
                               123456789,
                               1e21,
                               1e22,
                               1e-5,
                               0.0001,
                               5e-324,
                               1.7976931348623157e308,
                               9007199254740993.0,
                               std::ldexp(1.0, 60),
                               std::ldexp(1.0, -70),
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (double v : kDoubles) EXPECT_EQ(byHand(v), library(v)) << v;
    for (int frame = 0; frame < 20000; ++frame) {
        // Game times at 60 frames a second, rounded to four decimals: frame 1 gives 0.0167.
        const double t = std::round(frame / 60.0 * 10000) / 10000;
        ASSERT_EQ(byHand(t), library(t)) << t;
    }
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 40000; ++i) {
        std::uint64_t b = bits();
        double v;
        // Copying random bits into the number spreads the tests over all exponents, where random
        // values from a range would crowd near its top.
        std::memcpy(&v, &b, sizeof v);
        if (std::isfinite(v)) {
            ASSERT_EQ(byHand(v), library(v)) << v;
        }
        std::uint32_t h = static_cast<std::uint32_t>(b >> 17);
        float f;
        std::memcpy(&f, &h, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(byHand(f), library(f)) << f;
        }
    }
    // From the smallest subnormal float to the largest power of two. At most powers of two the gap
    // to the next number below is half the gap above, which makes the shortest digits easy to get
    // wrong.
    for (int e = -149; e < 128; ++e) {
        const float f = std::ldexp(1.0f, e);
        ASSERT_EQ(byHand(f), library(f)) << e;
    }
    // The same for double, whose powers of two run from -1074 to 1023.
    for (int e = -1074; e < 1024; ++e) {
        const double v = std::ldexp(1.0, e);
        ASSERT_EQ(byHand(v), library(v)) << e;
    }
}

}  // namespace
