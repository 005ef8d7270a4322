// Building the dress-up scene, the first time in a process and then with a cold and a warm
// texture cache, against the 0.5 s fade that hides the build from the player.
#include <benchmark/benchmark.h>

#include <string>

#include "app/globals.h"
#include "bench/support/busy_dressup.h"
#include "bench/support/figures.h"
#include "bench/support/process_time.h"
#include "engine/core/ref.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene_manager.h"
#include "scenes/dressup/ozi_dressup.h"
#include "tests/support/game_harness.h"

namespace {

// One build a measurement, the way the make-up scene's next button asks for it: every picture
// decoded and uploaded (cold) or found in the cache (warm), until the GL driver has the textures.
// The process's very first build also makes the hue program: a figure of its own.
void buildDressup(benchmark::State& state, bool cold) {
    static bench::FirstOfProcess firstBuild;
    gametest::HarnessOptions options;
    options.graphics = true;
    gametest::GameHarness harness(options);
    if (!harness.launch() || !engine::SceneManager::instance().renderer()) {
        state.SkipWithError("no GL context: textures would not be uploaded");
        return;
    }
    // The make-up carried over, so the face pictures are the chosen ones.
    OZI_BRIDGE_EYES = OZI_BRIDGE_EYESHADOW = OZI_BRIDGE_EYELASH = OZI_BRIDGE_BLUZER = 5;
    Ozi_Eye_Color = Ozi_Eyeshadow_Color = Ozi_Blush_Color = 2.5f;
    // A warm cache is the one a first visit leaves behind.
    if (!cold) Ozi_DressUp::createScene();
    engine::AutoreleasePool::instance().drain();

    bench::IterationClock clock(state);
    for (auto _ : state) {
        if (cold) engine::TextureCache::instance().clear();
        const bench::Stretch build;
        engine::Scene* built = Ozi_DressUp::createScene();
        bench::finishGl();
        clock.record(build);
        firstBuild.record(build);
        if (!built) {
            state.SkipWithError("the dress-up scene cannot be built");
            break;
        }
        engine::AutoreleasePool::instance().drain();
        harness.clearEvents();
    }
    firstBuild.report(state);
    state.counters["textures"] = static_cast<double>(engine::TextureCache::instance().size());
}

void BM_DressupBuildCold(benchmark::State& state) {
    buildDressup(state, true);
}
void BM_DressupBuildWarm(benchmark::State& state) {
    buildDressup(state, false);
}
BENCHMARK(BM_DressupBuildCold)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DressupBuildWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

constexpr const char* kCold = "BM_DressupBuildCold";
constexpr const char* kWarm = "BM_DressupBuildWarm";

constexpr bench::Figure kFigures[] = {
    {"first dress-up build of a process",
     "ms",
     {kCold, bench::kFirstMs},
     "a later cold build",
     {kCold},
     bench::atMost(bench::kFadeMs)},
    {"cold dress-up build", "ms", {kCold}, "a warm build", {kWarm}, bench::atMost(bench::kFadeMs)},
    {"warm dress-up build", "ms", {kWarm}, nullptr, {}, bench::atMost(bench::kFadeMs)},
    {"first build, CPU of all threads",
     "ms",
     {kCold, bench::kFirstCpuMs},
     "its wall time",
     {kCold, bench::kFirstMs},
     bench::kNoGoal},
    {"cold build, CPU of all threads",
     "ms",
     {kCold, bench::kCpuMs},
     "its wall time",
     {kCold},
     bench::kNoGoal},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kFigures);
}
