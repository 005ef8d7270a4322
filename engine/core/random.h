// The game's random source: arc4random by default, replaceable by tests and seeded by the runner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

std::uint32_t random32();                                     // the next draw
void setRandomSource(std::function<std::uint32_t()> source);  // empty restores arc4random
void seedRandom(std::uint64_t seed);                          // a repeatable source from a seed

// Bytes from the system's own random source, never the game's (seeded or not); false when the
// system has none to give at once.
bool systemEntropy(void* bytes, std::size_t size);

}  // namespace engine
