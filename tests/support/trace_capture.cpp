// Trace and log sinks that keep what they receive for a test's assertions.
#include "tests/support/trace_capture.h"

#include "engine/core/log.h"

namespace testing_support {

// Puts itself in place of the engine's trace and log sinks and copies what arrives into vectors
// that tests read directly or through the two searches. Both sinks point at this object, so the
// destructor detaches them before the vectors go.
TraceCapture::TraceCapture() {
    engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
        TracedEvent event{type, {}, {}};
        for (const auto& f : fields) {
            // A key given twice keeps its last value here, while keys lists it both times.
            event.fields[f.key] = f.value;
            event.keys.emplace_back(f.key);
        }
        events.push_back(std::move(event));
    });
    engine::setLogSink([this](engine::LogPriority, std::string_view, std::string_view text) {
        logLines.emplace_back(text);
    });
    engine::setLogToStderr(false);
}

TraceCapture::~TraceCapture() {
    engine::setTraceSink({});
    engine::setLogSink({});
    engine::setLogToStderr(true);
}

std::vector<TracedEvent> TraceCapture::ofType(const std::string& type) const {
    std::vector<TracedEvent> out;
    // Copies keep the order in which the events arrived.
    for (const auto& e : events)
        if (e.type == type) out.push_back(e);
    return out;
}

int TraceCapture::logsMentioning(const std::string& needle) const {
    int n = 0;
    for (const auto& line : logLines)
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace testing_support
