// One frame of the busiest scene, update and draw, against the same frame without bursts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/busy_dressup.h"
#include "bench/support/figures.h"
#include "bench/support/process_time.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"

namespace {

using bench::kBurstsAlive;
using bench::kNewBurstsPerFrame;
using bench::kWarmUpFrames;

// The machine's speed drifts by tens of percent over a minute, which two runs one after the other
// would read as a difference between the scenes. Both run in rounds, the rounds shuffled together,
// and each figure is the mean of its rounds.
constexpr int kRounds = 4;

// Frames of the running dress-up scene, each timed until the GL driver is done, with what each
// cost the renderer. `between` runs before each frame, outside the timing.
template <class Between>
void timeFrames(benchmark::State& state, bench::BusyDressup& busy, Between between) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    const engine::Renderer& renderer = *manager.renderer();
    const float dt = static_cast<float>(bench::kFrameMs / 1000);
    bench::IterationClock clock(state);
    double draws = 0, pixels = 0;
    for (auto _ : state) {
        between();
        const bench::Stretch frame;
        manager.frame(dt);
        bench::finishGl();
        clock.record(frame);
        draws += static_cast<double>(renderer.drawCalls());
        pixels += renderer.pixelsShaded();
        busy.forgetEvents();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws"] = draws / frames;
    state.counters["pixels"] = pixels / frames;
}

// The dress-up scene with every category put on and 30 bursts flying: the timers, actions,
// particles and the whole scene graph drawn through the renderer, until the GL driver is done.
void BM_DressupBusiestFrame(benchmark::State& state) {
    std::string why;
    auto busy = bench::BusyDressup::start(why);
    if (!busy) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::SceneManager& manager = engine::SceneManager::instance();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        busy->keepBursts(kBurstsAlive, kNewBurstsPerFrame);
        manager.frame(static_cast<float>(bench::kFrameMs / 1000));
    }
    bench::finishGl();

    double bursts = 0, particles = 0;
    timeFrames(state, *busy, [&] {
        busy->keepBursts(kBurstsAlive, kNewBurstsPerFrame);
        bursts += busy->aliveBursts();
        particles += busy->liveParticles();
    });
    const double frames = static_cast<double>(state.iterations());
    state.counters["bursts"] = bursts / frames;
    state.counters["particles"] = particles / frames;
    state.counters["nodes"] = static_cast<double>(busy->scene().nodeCount());
}
BENCHMARK(BM_DressupBusiestFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(kRounds);

// The same scene without a single burst: what the particles add to the frame.
void BM_DressupFrameWithoutBursts(benchmark::State& state) {
    std::string why;
    auto busy = bench::BusyDressup::start(why);
    if (!busy) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::SceneManager& manager = engine::SceneManager::instance();
    // The put-on bursts fly out and are let go.
    for (int i = 0; i < kWarmUpFrames; ++i)
        manager.frame(static_cast<float>(bench::kFrameMs / 1000));
    busy->keepBursts(0, 0);
    bench::finishGl();
    timeFrames(state, *busy, [] {});
    state.counters["bursts"] = busy->aliveBursts();
}
BENCHMARK(BM_DressupFrameWithoutBursts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(kRounds);

constexpr const char* kBusiest = "BM_DressupBusiestFrame";
constexpr const char* kCalm = "BM_DressupFrameWithoutBursts";
constexpr const char* kCalmFrame = "the same frame without bursts";

constexpr bench::Figure kFigures[] = {
    {"busiest dress-up frame", "ms", {kBusiest}, kCalmFrame, {kCalm}, bench::atMost(8)},
    {"busiest dress-up frame beside the one without bursts",
     "ms",
     {kBusiest},
     kCalmFrame,
     {kCalm},
     bench::timesComparison(1.3)},
    {"busiest dress-up frame, draw calls",
     "draws",
     {kBusiest, "draws"},
     kCalmFrame,
     {kCalm, "draws"},
     bench::atMost(60)},
    {"busiest dress-up frame, pixels shaded",
     "pixels",
     {kBusiest, "pixels"},
     kCalmFrame,
     {kCalm, "pixels"},
     bench::kNoGoal},
    {"busiest dress-up frame, CPU of all threads",
     "ms",
     {kBusiest, bench::kCpuMs},
     "its wall time",
     {kBusiest},
     bench::kNoGoal},
    {"frame without bursts, CPU of all threads",
     "ms",
     {kCalm, bench::kCpuMs},
     "its wall time",
     {kCalm},
     bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
    // Google Benchmark takes its flags' defaults from the environment; the command line still wins.
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    return bench::runAndJudge(argc, argv, kFigures);
}
