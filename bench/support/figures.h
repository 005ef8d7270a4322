// The closing table every bench program prints and writes to results.json: each figure beside
// what it is compared with and the goal it is judged by.
#pragma once

#include <span>

namespace bench {

// Where a number comes from: a benchmark function of the same program, and either its wall time
// an iteration (milliseconds) or one of its counters, times `scale`.
struct Measure {
    const char* benchmark = nullptr;  // null: nothing
    const char* counter = nullptr;    // null: wall time an iteration, in milliseconds
    double scale = 1;
};

// The bound a figure must stay at or below, in the figure's unit.
struct Goal {
    enum class Kind { None, AtMost, TimesComparison };
    Kind kind = Kind::None;
    double bound = 0;  // AtMost: the bound itself; TimesComparison: a factor on the comparison
};

inline constexpr Goal kNoGoal{};
constexpr Goal atMost(double bound) {
    return {Goal::Kind::AtMost, bound};
}
constexpr Goal timesComparison(double factor) {
    return {Goal::Kind::TimesComparison, factor};
}

// One row of the table, and one entry of results.json.
struct Figure {
    const char* name;  // in plain words
    const char* unit;
    Measure value;
    const char* comparedWith;  // in plain words; null: nothing
    Measure comparison;
    Goal goal;
};

inline constexpr double kFrameMs = 1000.0 / 60;  // the game's frame interval
inline constexpr double kFadeMs = 500;           // every scene change fades for this long

// Counters the benchmarks set, in milliseconds.
inline constexpr const char* kCpuMs = "cpu_ms";             // CPU of the whole process an iteration
inline constexpr const char* kFirstMs = "first_ms";         // the process's first stretch, wall
inline constexpr const char* kFirstCpuMs = "first_cpu_ms";  // and its CPU

// Runs the program's benchmarks with the console output, prints the table and merges its
// figures into results.json. Returns the process's exit status: 1 for a bad command line, when a
// figure's benchmark stopped with an error or the results cannot be written (a figure left out
// by --benchmark_filter only shows as "not run"). A figure over its goal is a finding, not a
// failure: the table says NO.
int runAndJudge(int argc, char** argv, std::span<const Figure> figures);

}  // namespace bench
