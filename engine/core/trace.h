// Structured events (audio calls, scene changes, settings, files, host calls) for the runner's log.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <variant>

namespace engine {

using TraceValue = std::variant<bool, std::int64_t, double, std::string>;

struct TraceField {
    const char* key;
    TraceValue value;
};

using TraceSink = std::function<void(const char* type, std::span<const TraceField> fields)>;

// Fields keep their order; with no sink attached this costs one branch.
void trace(const char* type, std::initializer_list<TraceField> fields);
void setTraceSink(TraceSink sink);

}  // namespace engine
