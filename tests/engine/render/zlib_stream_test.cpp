// The photo's deflate, whichever library the build has: zlib reads back every byte, and the
// checksum is zlib's own, also when carried on across pieces.
#include "engine/render/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

// A linear congruential generator with a fixed seed: the same bytes come out on every run, and the
// unsigned state simply wraps at 32 bits.
std::vector<std::uint8_t> noise(std::size_t bytes) {
    std::vector<std::uint8_t> data(bytes);
    std::uint32_t state = 99;
    for (std::uint8_t& b : data) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly; the
        // lowest one just alternates.
        b = std::uint8_t(state >> 24);
    }
    return data;
}

std::vector<std::uint8_t> text(std::size_t bytes) {
    const std::string line = "a horn, wings and a tail, tinted once more\n";
    std::vector<std::uint8_t> data(bytes);
    // The 43-byte line repeats and is cut where the size runs out: 100000 bytes hold 2325 whole
    // lines and 25 bytes more.
    for (std::size_t i = 0; i < bytes; ++i) data[i] = std::uint8_t(line[i % line.size()]);
    return data;
}

TEST(ZlibStream, ZlibInflatesEveryInputBackToItself) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> data;
    } inputs[] = {
        {"nothing", {}},
        {"one byte", {42}},
        {"text", text(100000)},
        {"noise that cannot shrink", noise(1 << 20)},
        {"a photo's worth of zeros", std::vector<std::uint8_t>(3 << 20, 0)},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.what);
        const std::size_t bound = engine::zlibBound(input.data.size());
        ASSERT_GE(bound, input.data.size());
        // deflateZlib is given no capacity, so the buffer must hold the full bound. Noise may come
        // out longer than it went in.
        std::vector<std::uint8_t> stream(bound);
        const std::size_t length =
            engine::deflateZlib(input.data.data(), input.data.size(), stream.data());
        ASSERT_GT(length, 0u);
        ASSERT_LE(length, bound);
        // The spare byte keeps the buffer non-empty for the empty input, and lets a stream one
        // byte too long show up as a wrong length.
        std::vector<std::uint8_t> back(input.data.size() + 1);
        // Carries the capacity in and the inflated length out.
        uLongf backLength = back.size();
        ASSERT_EQ(uncompress(back.data(), &backLength, stream.data(), length), Z_OK);
        back.resize(backLength);
        EXPECT_TRUE(back == input.data);
    }
}

TEST(ZlibStream, TheChecksumIsZlibsAlsoInPieces) {
    const std::vector<std::uint8_t> data = noise(70001);
    const std::uint32_t whole = static_cast<std::uint32_t>(::crc32(0, data.data(), data.size()));
    EXPECT_EQ(engine::crc32(0, data.data(), data.size()), whole);
    const std::uint32_t first = engine::crc32(0, data.data(), 12345);
    // The first piece's checksum is the start value for the second, which begins at an odd offset.
    EXPECT_EQ(engine::crc32(first, data.data() + 12345, data.size() - 12345), whole);
    EXPECT_EQ(engine::crc32(0, data.data(), 0), 0u);
}

}  // namespace
