// --monkey: random input all over the game, checking after every event that it still runs sanely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {
class Platform;
}

namespace runner {

struct MonkeyOptions {
    std::int64_t events = 0;  // random input events to send
    std::uint64_t seed = 1;   // the same seed sends the same events
    // The screen is drawn on the last frame of every drawEvery-th event (0: never); the other
    // frames only run the game, which keeps a million events within minutes.
    int drawEvery = 128;
    bool echoWarnings = true;  // the first warnings to standard error as well
};

// Where the monkey passes on what it overhears: the event log's writers, or nothing.
struct MonkeyHooks {
    engine::TraceSink trace;
    engine::LogSink log;
};

struct MonkeyReport {
    std::int64_t events = 0;                     // sent and checked
    std::map<std::string, std::int64_t> visits;  // scenes that became the running one, by class
    // Items put on the character, counted from the reward bursts that only an applied item makes
    // ("Star_Flow.plist" in the make-up scene; the category bursts in the dress-up scene, the
    // horn's pair counted once). A repeated item counts again.
    std::map<std::string, std::int64_t> items;
    std::int64_t photos = 0;         // "file" writes of Image_Save.png
    std::size_t peakNodes = 0;       // the running scene's node count, at its highest
    std::string peakScene;           // where it was reached
    std::int64_t titleBackKeys = 0;  // back keys released on the title (handed to the host)
    std::int64_t hostCalls = 0;      // "host" events (a host that records its calls)
    std::int64_t warnings = 0;       // log lines of warning level or worse
    double gameSeconds = 0;          // virtual time run
    double wallSeconds = 0;          // real time taken
    std::string failure;             // empty: every check passed
    std::int64_t failedEvent = 0;    // 1-based; with failure
    std::string recentEvents;        // the events leading up to a failure, one a line

    std::int64_t totalVisits() const;
    std::int64_t totalItems() const;
};

// Sends the events on a launched platform (the game's first scene running) and checks after each:
// a running scene of the game exists, the loop runs whenever the app is in the foreground, and
// the scenes' and the globals' state lies in its declared ranges. Stops at the first failure.
MonkeyReport runMonkey(engine::Platform& platform, const MonkeyOptions& options,
                       const MonkeyHooks& hooks = {});

// The counts as the program prints them; a failure adds the seed, the event and what was wrong.
std::string describeMonkeyReport(const MonkeyReport& report, const MonkeyOptions& options);

}  // namespace runner
