// The one hook through which tests and the runner steer the game's random draws.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Replaces, seeds and clears the process-wide source behind engine::random32 and compares what the
// draws give. draws collects n values in call order. The fixture's tear-down clears the source
// after each case, because a replaced source here is a lambda holding references to that case's
// locals and must not be called once they are gone.
std::vector<std::uint32_t> draws(int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::random32());
    return out;
}

class RandomSource : public testing::Test {
  protected:
    void TearDown() override { engine::setRandomSource({}); }
};

TEST_F(RandomSource, AReplacedSourceIsTheOneDrawnFrom) {
    std::uint32_t next = 10;
    engine::setRandomSource([&next] { return next++; });
    EXPECT_EQ(draws(3), (std::vector<std::uint32_t>{10, 11, 12}));
}

TEST_F(RandomSource, TheSameSeedRepeatsTheSameDrawsAndAnotherSeedDoesNot) {
    engine::seedRandom(42);
    const auto first = draws(16);
    engine::seedRandom(42);
    EXPECT_EQ(draws(16), first);
    engine::seedRandom(43);
    // One differing value among the sixteen is enough to pass.
    EXPECT_NE(draws(16), first);
}

TEST_F(RandomSource, ClearingTheSourceStopsUsingTheReplacedOne) {
    int calls = 0;
    engine::setRandomSource([&calls] { return static_cast<std::uint32_t>(++calls); });
    engine::random32();
    engine::setRandomSource({});
    draws(4);
    EXPECT_EQ(calls, 1);
}

}  // namespace
