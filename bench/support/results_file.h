// The figures of every bench program in one JSON file: build/<preset>/bench/results.json.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace bench {

// One figure as the file holds it. A figure without a comparison or a goal has null there, and
// "meets" is null without a goal.
struct Result {
    std::string name;  // in plain words
    double value = 0;
    std::string unit;
    std::optional<std::string> comparedWith;
    std::optional<double> comparisonValue;
    std::optional<double> goal;  // the bound, in the figure's unit: it meets it at or below
};

// Where this run's figures go: $MAKEOVER_BENCH_RESULTS when set (the browser's benchmark runs the
// native frame for its own comparison and keeps that run's figures apart), else the build's
// bench/results.json.
std::string resultsFile();

// Merges `results` into the array at `path`: a figure of the same name is replaced, the other
// programs' figures stay. A file that is not such an array is started afresh. False and the
// reason in `error` when the file cannot be written.
bool writeResults(const std::string& path, std::span<const Result> results, std::string& error);

}  // namespace bench
