// From the library's init hook to the first frame of the title screen, the process's first
// launch apart from the later ones.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/busy_dressup.h"
#include "bench/support/figures.h"
#include "bench/support/process_time.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/game_harness.h"

namespace {

// A first launch on a fresh install: the init hook, the platform's launch (the GL context, the
// first-run record flushed to disk, the music started, the title scene built with every picture
// decoded) and the first frame drawn, until the GL driver is done. The first of the process
// also starts the driver itself, as a player's one launch does.
void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
    static bench::FirstOfProcess firstLaunch;
    gametest::HarnessOptions options;
    options.graphics = true;
    bench::IterationClock clock(state);
    for (auto _ : state) {
        // A new process each time: a fresh writable folder and an empty texture cache.
        auto harness = std::make_unique<gametest::GameHarness>(options);
        const bench::Stretch launch;
        const bool launched = harness->launch();
        harness->frames(1);
        bench::finishGl();
        clock.record(launch);
        firstLaunch.record(launch);
        if (!launched || !engine::SceneManager::instance().renderer() ||
            harness->sceneName() != "HelloWorld") {
            state.SkipWithError("the title screen did not come up drawn");
            break;
        }
    }
    firstLaunch.report(state);
}
BENCHMARK(BM_LaunchToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

constexpr const char* kLaunch = "BM_LaunchToFirstTitleFrame";

// A photo's first drawing must not be paid for here instead: launch stays within 300 ms.
constexpr bench::Figure kFigures[] = {
    {"first launch of a process to the title",
     "ms",
     {kLaunch, bench::kFirstMs},
     "a later launch",
     {kLaunch},
     bench::atMost(300)},
    {"later launch to the title",
     "ms",
     {kLaunch},
     "the first launch of a process",
     {kLaunch, bench::kFirstMs},
     bench::atMost(300)},
    {"first launch, CPU of all threads",
     "ms",
     {kLaunch, bench::kFirstCpuMs},
     "its wall time",
     {kLaunch, bench::kFirstMs},
     bench::kNoGoal},
    {"later launch, CPU of all threads",
     "ms",
     {kLaunch, bench::kCpuMs},
     "its wall time",
     {kLaunch},
     bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kFigures);
}
