// Building the dress-up scene with a cold and a warm texture cache, against the 0.5 s fade that
// hides the build from the player.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/globals.h"
#include "bench/support/budget_table.h"
#include "bench/support/busy_dressup.h"
#include "engine/core/ref.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene_manager.h"
#include "scenes/dressup/ozi_dressup.h"
#include "tests/support/game_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// One build a measurement, the way the make-up scene's next button asks for it: every picture
// decoded and uploaded (cold) or found in the cache (warm), until the GL driver has the textures.
void buildDressup(benchmark::State& state, bool cold) {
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

    for (auto _ : state) {
        if (cold) engine::TextureCache::instance().clear();
        const auto begin = Clock::now();
        engine::Scene* built = Ozi_DressUp::createScene();
        bench::finishGl();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        if (!built) {
            state.SkipWithError("the dress-up scene cannot be built");
            break;
        }
        engine::AutoreleasePool::instance().drain();
        harness.clearEvents();
    }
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

constexpr bench::Judgement kJudgements[] = {
    {"BM_DressupBuildCold", "BM_DressupBuildWarm", bench::kFadeSeconds, "the fade, 0.5 s"},
    {"BM_DressupBuildWarm", nullptr, bench::kFadeSeconds, "the fade, 0.5 s"},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kJudgements);
}
