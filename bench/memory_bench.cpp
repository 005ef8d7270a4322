// The demo as a player's process: its peak resident memory, and its CPU beside its wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/figures.h"
#include "bench/support/process_time.h"

// Measures a whole demo run from outside, as a child process, so that its memory and CPU figures
// exclude the benchmark's own. Each iteration calls runDemo, which spawns the program, waits for
// it and returns a DemoRun built from the kernel's accounting. BM_DemoRun turns those results into
// the iteration time and two counters, which kFigures then picks out by name for main to judge.
extern char** environ;

namespace {

// The numbers mean something only when `finished` is true; otherwise they stay 0 and `why` holds
// the reason.
struct DemoRun {
    bool finished = false;
    std::string why;
    double peakMegabytes = 0;
    double cpuSeconds = 0;
};

// `makeover --headless --demo` into a fresh temporary folder, its output dropped; the folder
// goes with everything the demo wrote into it.
DemoRun runDemo() {
    DemoRun run;
    std::string folder = (std::filesystem::temp_directory_path() / "memory-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so from here on `folder` holds the real path.
    if (!mkdtemp(folder.data())) {
        run.why = "no temporary folder";
        return run;
    }
    std::vector<std::string> args = {MAKEOVER_PROGRAM, "--headless", "--demo", "--out", folder};
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // has returned.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int rc = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    // posix_spawn returns the error number itself, so strerror takes `rc` and not errno.
    if (rc != 0) {
        run.why = std::string("the program cannot be started: ") + std::strerror(rc);
    } else {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0) {
            run.finished = true;
            run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes
            auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec * 1e-6; };
            run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        } else {
            run.why = "the demo did not finish cleanly";
        }
    }
    std::error_code ec;
    // With the error_code overload a failed removal does not throw, and the run's result stands.
    std::filesystem::remove_all(folder, ec);
    return run;
}

// The whole demo, the Java host included where there is one, as a player's process would be.
void BM_DemoRun(benchmark::State& state) {
    double peak = 0, cpu = 0;
    for (auto _ : state) {
        const bench::Stretch wall;
        const DemoRun run = runDemo();
        // The stretch spans all of runDemo, so making and removing the folder count as well.
        state.SetIterationTime(wall.wallSeconds());
        if (!run.finished) {
            state.SkipWithError(run.why.c_str());
            return;
        }
        // The peak is the worst run, the CPU time an average: 180 and 200 MB give 200, while 3 and
        // 5 s give 4000 ms.
        peak = std::max(peak, run.peakMegabytes);
        cpu += run.cpuSeconds;
    }
    state.counters["peak_mb"] = peak;
    state.counters[bench::kCpuMs] = cpu / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_DemoRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

constexpr const char* kDemo = "BM_DemoRun";

constexpr bench::Figure kFigures[] = {
    {"demo's peak resident memory", "MB", {kDemo, "peak_mb"}, nullptr, {}, bench::atMost(250)},
    {"demo, CPU of all threads",
     "ms",
     {kDemo, bench::kCpuMs},
     "its wall time",
     {kDemo},
     bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kFigures);
}
