// Writing events.jsonl from the engine's trace and log sinks.
#include "runner/event_log.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "runner/json.h"

namespace runner {

namespace {
int gMuted = 0;

// Game time to the tenth of a millisecond: frames of 1/60 s stay apart, and the text stays short.
double roundedTime(double t) {
    return std::round(t * 10000.0) / 10000.0;
}
}  // namespace

MuteTrace::MuteTrace() {
    ++gMuted;
}
MuteTrace::~MuteTrace() {
    --gMuted;
}

EventLog::~EventLog() {
    close();
}

bool EventLog::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void EventLog::close() {
    detach();
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void EventLog::attach() {
    attached_ = true;
    engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
        if (gMuted == 0) write(type, fields);
    });
    engine::setLogSink([this](engine::LogPriority, std::string_view tag, std::string_view text) {
        writeLogLine(tag, text);
    });
}

void EventLog::detach() {
    if (!attached_) return;
    attached_ = false;
    engine::setTraceSink({});
    engine::setLogSink({});
}

std::string EventLog::formatLine(double t, std::string_view type,
                                 std::span<const engine::TraceField> fields) {
    JsonWriter json;
    json.beginObject().key("t").value(roundedTime(t)).key("type").value(type);
    for (const engine::TraceField& field : fields) {
        json.key(field.key);
        std::visit(
            [&json](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    json.value(std::string_view(v));
                else
                    json.value(v);
            },
            field.value);
    }
    json.endObject();
    return json.text();
}

void EventLog::write(std::string_view type, std::span<const engine::TraceField> fields) {
    if (!file_) return;
    append(formatLine(clock_ ? clock_() : 0.0, type, fields));
}

void EventLog::writeLogLine(std::string_view tag, std::string_view text) {
    engine::TraceField fields[] = {{"tag", std::string(tag)}, {"text", std::string(text)}};
    write("log", fields);
}

void EventLog::append(const std::string& line) {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Each line lands at once: a run that fails still leaves everything up to the failure.
    std::fflush(file_);
}

}  // namespace runner
