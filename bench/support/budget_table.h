// The closing table every bench program prints: each figure beside what it is judged by.
#pragma once

#include <span>

namespace bench {

// One row of the table. The figure and its comparison are benchmark function names of the same
// program, so both come from the same run; the budget is the time the figure must stay within.
struct Judgement {
    const char* figure;      // the benchmark that measures the game
    const char* comparison;  // a benchmark run beside it, or null
    double budgetSeconds;    // the figure is within budget when it takes at most this; 0: none
    const char* budgetName;  // what the budget is, for the reader ("one frame, 1/60 s")
};

inline constexpr double kFrameSeconds = 1.0 / 60;  // the game's frame interval
inline constexpr double kFadeSeconds = 0.5;        // every scene change fades for this long

// Runs the program's benchmarks with the console output, then prints the table. Returns the
// process's exit status: 1 for a bad command line or when a figure stopped with an error (a
// figure left out by --benchmark_filter only shows as "not run"). A figure over its budget is a
// finding, not a failure: the table says NO.
int runAndJudge(int argc, char** argv, std::span<const Judgement> judgements);

}  // namespace bench
