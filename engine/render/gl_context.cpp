// Bookkeeping of the one GL context the engine draws with.
#include "engine/render/gl_context.h"

namespace engine {

namespace {
std::uint64_t generation = 0;
bool current = false;
}  // namespace

void glContextMadeCurrent() {
    ++generation;
    current = true;
}

void glContextLost() {
    current = false;
}

bool glContextCurrent() {
    return current;
}

std::uint64_t glContextGeneration() {
    return generation;
}

}  // namespace engine
