// One frame of the busiest scene, update and draw, against the game's frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/budget_table.h"
#include "bench/support/busy_dressup.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr int kBurstsAlive = 30;
// Bursts of one item live about a second and a half; starting at most one a frame spreads their
// ages, so they do not all die on the same frame.
constexpr int kNewBurstsPerFrame = 1;
constexpr int kWarmUpFrames = 120;

using Clock = std::chrono::steady_clock;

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
    const float dt = static_cast<float>(bench::kFrameSeconds);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        busy->keepBursts(kBurstsAlive, kNewBurstsPerFrame);
        manager.frame(dt);
    }
    bench::finishGl();

    double bursts = 0, particles = 0, draws = 0, pixels = 0;
    for (auto _ : state) {
        busy->keepBursts(kBurstsAlive, kNewBurstsPerFrame);
        bursts += busy->aliveBursts();
        particles += busy->liveParticles();
        const auto begin = Clock::now();
        manager.frame(dt);
        bench::finishGl();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        draws += manager.renderer()->drawCalls();
        pixels += manager.renderer()->pixelsShaded();
        busy->forgetEvents();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws"] = draws / frames;
    state.counters["pixels"] = pixels / frames;
    state.counters["bursts"] = bursts / frames;
    state.counters["particles"] = particles / frames;
    state.counters["nodes"] = static_cast<double>(busy->scene().nodeCount());
}
BENCHMARK(BM_DressupBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The same scene without a single burst: what the particles add to the frame.
void BM_DressupFrameWithoutBursts(benchmark::State& state) {
    std::string why;
    auto busy = bench::BusyDressup::start(why);
    if (!busy) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::SceneManager& manager = engine::SceneManager::instance();
    const float dt = static_cast<float>(bench::kFrameSeconds);
    // The put-on bursts fly out and are let go.
    for (int i = 0; i < kWarmUpFrames; ++i) manager.frame(dt);
    busy->keepBursts(0, 0);
    bench::finishGl();
    for (auto _ : state) {
        const auto begin = Clock::now();
        manager.frame(dt);
        bench::finishGl();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        busy->forgetEvents();
    }
    state.counters["bursts"] = busy->aliveBursts();
}
BENCHMARK(BM_DressupFrameWithoutBursts)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

constexpr bench::Judgement kJudgements[] = {
    {"BM_DressupBusiestFrame", "BM_DressupFrameWithoutBursts", bench::kFrameSeconds,
     "one frame, 1/60 s"},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kJudgements);
}
