// Log lines go to standard error and to the attached sink.
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {
// Formats a message once into a stack buffer, then hands that text to standard error, if enabled,
// and to one replaceable sink. Both settings are globals shared by the whole process, and failed
// assertions take the same path.
LogSink gSink;
bool gStderr = true;

const char* letter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose:
            return "V";
        case LogPriority::Debug:
            return "D";
        case LogPriority::Info:
            return "I";
        case LogPriority::Warn:
            return "W";
        case LogPriority::Error:
            return "E";
    }
    return "?";
}
}  // namespace

void logLine(LogPriority priority, const char* tag, const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (gStderr) std::fprintf(stderr, "%s/%s: %s\n", letter(priority), tag, text);
    // An empty sink means detached. The text lies in this call's stack buffer, so a sink that
    // keeps it must copy it.
    if (gSink) gSink(priority, tag, text);
}

void setLogSink(LogSink sink) {
    gSink = std::move(sink);
}
void setLogToStderr(bool enabled) {
    gStderr = enabled;
}

void reportAssert(const char* message, const char* function, int line) {
    // Passed through "%s" so that a percent sign in the message prints as it stands.
    if (message && *message) logLine(LogPriority::Error, "assert", "%s", message);
    logLine(LogPriority::Error, "assert", "in %s, line %d", function, line);
}

}  // namespace engine
