// arc4random by default; a seeded generator makes runs repeat.
#include "engine/core/random.h"

#include <cstdlib>
#include <random>

namespace engine {

namespace {
std::function<std::uint32_t()> gSource;
}

std::uint32_t random32() { return gSource ? gSource() : arc4random(); }

void setRandomSource(std::function<std::uint32_t()> source) { gSource = std::move(source); }

void seedRandom(std::uint64_t seed) {
    gSource = [engine = std::mt19937(static_cast<std::uint32_t>(seed ^ (seed >> 32)))]() mutable {
        return static_cast<std::uint32_t>(engine());
    };
}

}  // namespace engine
