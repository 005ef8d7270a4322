// One frame of the busiest scene, update and draw, against the same frame without bursts.
#include <benchmark/benchmark.h>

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

// Counters of the busiest frame's benchmark: the same frame without bursts, drawn right after
// each busiest one.
constexpr const char* kCalmMs = "calm_ms";
constexpr const char* kCalmCpuMs = "calm_cpu_ms";
constexpr const char* kCalmDraws = "calm_draws";
constexpr const char* kCalmPixels = "calm_pixels";

// One frame of the running dress-up scene, update and draw, until the GL driver is done.
void frameUntilDrawn(engine::SceneManager& manager) {
    manager.frame(static_cast<float>(bench::kFrameMs / 1000));
    bench::finishGl();
}

// The dress-up scene with every category put on and 30 bursts flying: the timers, actions,
// particles and the whole scene graph drawn through the renderer, until the GL driver is done.
// Each busiest frame (the benchmark's time) is followed by the same frame without bursts: the
// bursts hidden and held still, everything else running on. The machine's speed drifts by tens
// of percent within a minute; frame by frame, both meet the same moment of it.
void BM_DressupBusiestFrame(benchmark::State& state) {
    std::string why;
    auto busy = bench::BusyDressup::start(why);
    if (!busy) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::SceneManager& manager = engine::SceneManager::instance();
    const engine::Renderer& renderer = *manager.renderer();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        busy->keepBursts(kBurstsAlive, kNewBurstsPerFrame);
        manager.frame(static_cast<float>(bench::kFrameMs / 1000));
    }
    bench::finishGl();

    bench::IterationClock clock(state);
    double bursts = 0, particles = 0, draws = 0, pixels = 0;
    double calmSeconds = 0, calmCpuSeconds = 0, calmDraws = 0, calmPixels = 0;
    for (auto _ : state) {
        busy->keepBursts(kBurstsAlive, kNewBurstsPerFrame);
        bursts += busy->aliveBursts();
        particles += busy->liveParticles();
        const bench::Stretch frame;
        frameUntilDrawn(manager);
        clock.record(frame);
        draws += static_cast<double>(renderer.drawCalls());
        pixels += renderer.pixelsShaded();

        busy->holdBursts(true);
        const bench::Stretch calm;
        frameUntilDrawn(manager);
        calmSeconds += calm.wallSeconds();
        calmCpuSeconds += calm.cpuSeconds();
        calmDraws += static_cast<double>(renderer.drawCalls());
        calmPixels += renderer.pixelsShaded();
        busy->holdBursts(false);
        busy->forgetEvents();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["bursts"] = bursts / frames;
    state.counters["particles"] = particles / frames;
    state.counters["nodes"] = static_cast<double>(busy->scene().nodeCount());
    state.counters["draws"] = draws / frames;
    state.counters["pixels"] = pixels / frames;
    state.counters[kCalmMs] = calmSeconds * 1000 / frames;
    state.counters[kCalmCpuMs] = calmCpuSeconds * 1000 / frames;
    state.counters[kCalmDraws] = calmDraws / frames;
    state.counters[kCalmPixels] = calmPixels / frames;
}
BENCHMARK(BM_DressupBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

constexpr const char* kBusiest = "BM_DressupBusiestFrame";
constexpr const char* kCalmFrame = "the same frame without bursts";

constexpr bench::Figure kFigures[] = {
    {"busiest dress-up frame", "ms", {kBusiest}, kCalmFrame, {kBusiest, kCalmMs}, bench::atMost(8)},
    {"busiest dress-up frame beside the one without bursts",
     "ms",
     {kBusiest},
     kCalmFrame,
     {kBusiest, kCalmMs},
     bench::timesComparison(1.3)},
    {"busiest dress-up frame, draw calls",
     "draws",
     {kBusiest, "draws"},
     kCalmFrame,
     {kBusiest, kCalmDraws},
     bench::atMost(60)},
    {"busiest dress-up frame, pixels shaded",
     "pixels",
     {kBusiest, "pixels"},
     kCalmFrame,
     {kBusiest, kCalmPixels},
     bench::kNoGoal},
    {"busiest dress-up frame, CPU of all threads",
     "ms",
     {kBusiest, bench::kCpuMs},
     "its wall time",
     {kBusiest},
     bench::kNoGoal},
    {"frame without bursts, CPU of all threads",
     "ms",
     {kBusiest, kCalmCpuMs},
     "its wall time",
     {kBusiest, kCalmMs},
     bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kFigures);
}
