// The monkey's counts in the words the program prints, and a failure with its seed and event.
#include <cstdio>

#include "runner/monkey.h"

namespace runner {

namespace {

// Entries come out in the map's key order, so equal counts give the same text each time. An empty
// name is shown as "?": {"" : 2, "b" : 3} becomes "? 2, b 3". An empty map gives an empty string,
// which is why the caller tests for that before adding brackets.
std::string joinCounts(const std::map<std::string, std::int64_t>& counts) {
    std::string out;
    for (const auto& [name, n] : counts) {
        if (!out.empty()) out += ", ";
        out += (name.empty() ? std::string("?") : name) + " " + std::to_string(n);
    }
    return out;
}

// Adds in 64 bits, the width of the entries; an empty map gives 0.
std::int64_t sum(const std::map<std::string, std::int64_t>& counts) {
    std::int64_t total = 0;
    for (const auto& entry : counts) total += entry.second;
    return total;
}

}  // namespace

// Worked out from the map at each call, so the total cannot drift from the per-scene counts
// printed beside it.
std::int64_t MonkeyReport::totalVisits() const {
    return sum(visits);
}
std::int64_t MonkeyReport::totalItems() const {
    return sum(items);
}

// The counts are printed for passed and failed runs alike; the failure block follows only when
// there is one.
std::string describeMonkeyReport(const MonkeyReport& r, const MonkeyOptions& options) {
    // Only the lines made of numbers pass through this fixed buffer. Text of unknown length, such
    // as names and the failure, is appended to the string, where it cannot be cut short.
    char line[256];
    std::string out;
    std::snprintf(line, sizeof line,
                  "monkey: %lld events, seed %llu: %.1f s of game time in %.1f s\n",
                  static_cast<long long>(r.events), static_cast<unsigned long long>(options.seed),
                  r.gameSeconds, r.wallSeconds);
    out += line;
    out += "  scene visits: " + std::to_string(r.totalVisits());
    if (!r.visits.empty()) out += " (" + joinCounts(r.visits) + ")";
    out += "\n  items applied: " + std::to_string(r.totalItems());
    if (!r.items.empty()) out += " (" + joinCounts(r.items) + ")";
    out += "\n  photos taken: " + std::to_string(r.photos);
    out += "\n  peak node count: " + std::to_string(r.peakNodes);
    if (!r.peakScene.empty()) out += " (" + r.peakScene + ")";
    out += "\n  back keys on the title: " + std::to_string(r.titleBackKeys) +
           "; host calls recorded: " + std::to_string(r.hostCalls) +
           "; warnings logged: " + std::to_string(r.warnings) + "\n";
    // An empty failure text is the mark of a run that passed.
    if (!r.failure.empty()) {
        std::snprintf(line, sizeof line, "monkey FAILED at event %lld of %lld, seed %llu: ",
                      static_cast<long long>(r.failedEvent), static_cast<long long>(options.events),
                      static_cast<unsigned long long>(options.seed));
        out += line + r.failure + "\n";
        if (!r.recentEvents.empty()) out += "the last events:\n" + r.recentEvents;
    }
    return out;
}

}  // namespace runner
