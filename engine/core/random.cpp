// arc4random by default; a seeded generator makes runs repeat.
#include "engine/core/random.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#ifndef __EMSCRIPTEN__
#include <sys/random.h>
#endif

namespace engine {

namespace {

std::function<std::uint32_t()> gSource;

std::uint32_t systemRandom() {
#ifdef __EMSCRIPTEN__
    std::uint32_t value = 0;
    systemEntropy(&value, sizeof value);
    return value;
#else
    return arc4random();
#endif
}

}  // namespace

bool systemEntropy(void* bytes, std::size_t size) {
#ifdef __EMSCRIPTEN__
    // A browser's C library has neither getrandom nor arc4random; its random device reads the
    // browser's own source.
    static std::random_device device;
    auto* out = static_cast<unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; i += sizeof(std::uint32_t)) {
        const std::uint32_t word = device();
        std::memcpy(out + i, &word, std::min(sizeof word, size - i));
    }
    return true;
#else
    return ::getrandom(bytes, size, GRND_NONBLOCK) == static_cast<ssize_t>(size);
#endif
}

std::uint32_t random32() {
    return gSource ? gSource() : systemRandom();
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
