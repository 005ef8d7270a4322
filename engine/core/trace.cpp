// The one receiver of structured events.
#include "engine/core/trace.h"

namespace engine {

namespace {
TraceSink gTrace;
}

void trace(const char* type, std::initializer_list<TraceField> fields) {
    if (gTrace) gTrace(type, std::span<const TraceField>(fields.begin(), fields.size()));
}

void setTraceSink(TraceSink sink) {
    gTrace = std::move(sink);
}

}  // namespace engine
