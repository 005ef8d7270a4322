// Collects the engine's trace events and log lines while a test runs, detaching at the end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/trace.h"

namespace testing_support {

struct TracedEvent {
    std::string type;
    std::map<std::string, engine::TraceValue> fields;
    std::vector<std::string> keys;  // in the order they were given
};

class TraceCapture {
  public:
    TraceCapture();  // also keeps log lines off standard error
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<TracedEvent> events;
    std::vector<std::string> logLines;  // the text of each line

    std::vector<TracedEvent> ofType(const std::string& type) const;
    // How many log lines mention `needle`.
    int logsMentioning(const std::string& needle) const;
    void clear() {
        events.clear();
        logLines.clear();
    }
};

}  // namespace testing_support
