// arc4random by default; a seeded generator makes runs repeat.
#include "engine/core/random.h"

#include <cstdlib>
#include <random>

namespace engine {

namespace {
std::function<std::uint32_t()> gSource;
}

std::uint32_t random32() {
    return gSource ? gSource() : arc4random();
}

void setRandomSource(std::function<std::uint32_t()> source) {
    gSource = std::move(source);
}

void seedRandom(std::uint64_t seed) {
    // Both halves of the seed feed the generator, so every --seed value gives its own run.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    gSource = [engine = std::mt19937(sequence)]() mutable {
        return static_cast<std::uint32_t>(engine());
    };
}

}  // namespace engine
