// The closing table: collects every benchmark's time and counters, works out each figure and
// judges it against its goal.
#include "bench/support/figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/results_file.h"

namespace bench {

namespace {

// Per benchmark function: wall time an iteration and the counters, averaged over repetitions.
// Wall (or manual) time, never Google Benchmark's CPU time, which counts one thread only.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    // The base class still prints its usual console lines. Only plain iteration runs are summed,
    // because the mean and median rows that the library adds for repetitions would count the same
    // runs again.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) failed_[name] = run.error_message;
            // A run that errored or did no iterations adds nothing to the sums, so it neither
            // pulls the average down nor divides by zero.
            if (run.error_occurred || run.iterations == 0) continue;
            Sums& sums = sums_[name];
            // The accumulated time is the run's total in seconds, so 0.5 s over 100 iterations
            // adds 5 ms.
            sums.values[""] +=
                run.real_accumulated_time / static_cast<double>(run.iterations) * 1e3;
            for (const auto& [counter, value] : run.counters) sums.values[counter] += value.value;
            sums.runs += 1;
        }
    }

    // Averages over the runs first, then scales: runs of 4 and 6 ms with a scale of 0.5 give 2.5.
    // Empty when the measure names no benchmark, when no run of it was counted, or when the
    // counter was not set.
    std::optional<double> value(const Measure& m) const {
        if (!m.benchmark) return std::nullopt;
        auto found = sums_.find(m.benchmark);
        if (found == sums_.end() || found->second.runs == 0) return std::nullopt;
        auto v = found->second.values.find(m.counter ? m.counter : "");
        if (v == found->second.values.end()) return std::nullopt;
        return v->second / found->second.runs * m.scale;
    }

    // The reason a benchmark stopped with an error; null when it did not.
    const std::string* failure(const char* name) const {
        if (!name) return nullptr;
        auto found = failed_.find(name);
        return found == failed_.end() ? nullptr : &found->second;
    }

  private:
    struct Sums {
        std::map<std::string, double> values;  // "" is the wall time
        int runs = 0;
    };
    std::map<std::string, Sums> sums_;
    std::map<std::string, std::string> failed_;
};

// Large values switch to three significant digits to keep the column narrow: 16.667 ms prints as
// "16.67 ms", 123456 ms as "1.23e+05 ms".
std::string number(std::optional<double> v, const char* unit) {
    if (!v) return "not run";
    char text[48];
    std::snprintf(text, sizeof text, *v >= 1e5 ? "%.3g %s" : "%.2f %s", *v, unit);
    return text;
}

// A factor of 1.5 on a comparison of 8 ms gives a goal of 12 ms. Without the comparison's value
// there is no goal, and the row shows "-" instead of a verdict.
std::optional<double> goalOf(const Figure& f, std::optional<double> comparison) {
    switch (f.goal.kind) {
        case Goal::Kind::None:
            return std::nullopt;
        case Goal::Kind::AtMost:
            return f.goal.bound;
        case Goal::Kind::TimesComparison:
            if (!comparison) return std::nullopt;
            return f.goal.bound * *comparison;
    }
    return std::nullopt;
}

}  // namespace

int runAndJudge(int argc, char** argv, std::span<const Figure> figures) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the library's own flags out of argv by now, so whatever is left besides
    // the program name is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool failed = false;
    std::vector<Result> results;
    std::printf("\n%-50s %13s  %-40s %13s  %13s  %s\n", "figure", "value", "compared with", "value",
                "goal", "meets");
    for (const Figure& f : figures) {
        const std::optional<double> value = reporter.value(f.value);
        const std::optional<double> comparison = reporter.value(f.comparison);
        const std::optional<double> goal = goalOf(f, comparison);
        const char* meets = "-";
        // Asked before the value, because a benchmark with one good repetition and one that
        // errored has both, and the error must win.
        if (const std::string* why = reporter.failure(f.value.benchmark)) {
            meets = "failed";
            failed = true;
            std::fprintf(stderr, "%s: %s\n", f.name, why->c_str());
        } else if (!value) {
            meets = "not run";
        } else if (goal) {
            // A value equal to the goal meets it. "NO" leaves the exit status alone.
            meets = *value <= *goal ? "yes" : "NO";
        }
        std::printf("%-50s %13s  %-40s %13s  %13s  %s\n", f.name, number(value, f.unit).c_str(),
                    f.comparedWith ? f.comparedWith : "-",
                    f.comparedWith ? number(comparison, f.unit).c_str() : "-",
                    goal ? number(goal, f.unit).c_str() : "-", meets);
        // A figure that did not run is not passed on, so the merge leaves its entry from an
        // earlier run in the file.
        if (!value) continue;
        Result r;
        r.name = f.name;
        r.value = *value;
        r.unit = f.unit;
        if (f.comparedWith) r.comparedWith = f.comparedWith;
        r.comparisonValue = comparison;
        r.goal = goal;
        results.push_back(std::move(r));
    }
    // Pushes the table out before a write error can appear on stderr.
    std::fflush(stdout);
    std::string error;
    // With nothing measured, for example when the filter matched no figure, the file is not
    // touched.
    if (!results.empty() && !writeResults(resultsFile(), results, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace bench
