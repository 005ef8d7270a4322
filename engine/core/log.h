// Tagged debug log (standard error on a desktop) with a sink the runner attaches for its event log.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view text)>;

// printf-style; the text is cut at 4 KiB.
void logLine(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void setLogSink(LogSink sink);      // one extra receiver of every line; empty to detach
void setLogToStderr(bool enabled);  // on by default; tests turn it off to keep output short

// Logs `message` and a line naming the function and source line, then goes on.
void reportAssert(const char* message, const char* function, int line);

}  // namespace engine

// The engine's own lines carry the tag "engine".
#define ENGINE_LOG(...) ::engine::logLine(::engine::LogPriority::Debug, "engine", __VA_ARGS__)
#define ENGINE_WARN(...) ::engine::logLine(::engine::LogPriority::Warn, "engine", __VA_ARGS__)
#define ENGINE_ASSERT(cond, message)                                        \
    do {                                                                    \
        if (!(cond)) ::engine::reportAssert((message), __func__, __LINE__); \
    } while (0)
