// Whether a GL context is current, and which one: GL objects made in an older context are stale.
#pragma once

#include <cstdint>

namespace engine {

// The platform that owns the GL context reports it here; textures and programs upload or build
// only while a context is current, and rebuild themselves when the context has changed since.
// A context the browser took away and gave back holds none of the objects made in it before: it
// is reported lost, then made current as a new one.
void glContextMadeCurrent();  // a new context is current (generation changes)
void glContextLost();         // the context is about to go (or has gone)
bool glContextCurrent();
std::uint64_t glContextGeneration();  // 0 before the first context

}  // namespace engine
