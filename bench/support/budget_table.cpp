// The closing table: collects each benchmark's time per iteration and judges it against its budget.
#include "bench/support/budget_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

namespace {

// Seconds per iteration by benchmark function, averaged over repetitions. Real (or manual) time,
// never CPU time: the GL driver draws on threads of its own.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.error_occurred) failed_[run.run_name.function_name] = run.error_message;
            if (run.error_occurred || run.iterations == 0) continue;
            Sum& sum = sums_[run.run_name.function_name];
            sum.seconds += run.real_accumulated_time / static_cast<double>(run.iterations);
            sum.runs += 1;
        }
    }

    // Negative when the benchmark did not run (filtered out, or skipped with an error).
    double secondsOf(const std::string& name) const {
        auto found = sums_.find(name);
        if (found == sums_.end() || found->second.runs == 0) return -1;
        return found->second.seconds / found->second.runs;
    }

    // The reason a benchmark stopped with an error; null when it did not.
    const std::string* failure(const std::string& name) const {
        auto found = failed_.find(name);
        return found == failed_.end() ? nullptr : &found->second;
    }

  private:
    struct Sum {
        double seconds = 0;
        int runs = 0;
    };
    std::map<std::string, Sum> sums_;
    std::map<std::string, std::string> failed_;
};

std::string milliseconds(double seconds) {
    if (seconds < 0) return "not run";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

}  // namespace

int runAndJudge(int argc, char** argv, std::span<const Judgement> judgements) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool failed = false;
    std::printf("\n%-34s %11s  %-34s %11s  %-26s %s\n", "figure", "time", "compared with", "time",
                "budget", "within");
    for (const Judgement& judgement : judgements) {
        const double figure = reporter.secondsOf(judgement.figure);
        const double comparison =
            judgement.comparison ? reporter.secondsOf(judgement.comparison) : -1;
        const char* within = "-";
        if (const std::string* why = reporter.failure(judgement.figure)) {
            within = "failed";
            failed = true;
            std::fprintf(stderr, "%s: %s\n", judgement.figure, why->c_str());
        } else if (figure < 0) {
            within = "not run";
        } else if (judgement.budgetSeconds > 0) {
            within = figure <= judgement.budgetSeconds ? "yes" : "NO";
        }
        std::printf("%-34s %11s  %-34s %11s  %-26s %s\n", judgement.figure,
                    milliseconds(figure).c_str(), judgement.comparison ? judgement.comparison : "-",
                    judgement.comparison ? milliseconds(comparison).c_str() : "-",
                    judgement.budgetName, within);
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

}  // namespace bench
