// From the library's init hook to the first frame of the title screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/budget_table.h"
#include "bench/support/busy_dressup.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/game_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// A first launch on a fresh install: the init hook, the platform's launch (the GL context, the
// first-run record flushed to disk, the music started, the title scene built with every picture
// decoded) and the first frame drawn, until the GL driver is done.
void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
    gametest::HarnessOptions options;
    options.graphics = true;
    for (auto _ : state) {
        // A new process each time: a fresh writable folder and an empty texture cache.
        auto harness = std::make_unique<gametest::GameHarness>(options);
        const auto begin = Clock::now();
        const bool launched = harness->launch();
        harness->frames(1);
        bench::finishGl();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        if (!launched || !engine::SceneManager::instance().renderer() ||
            harness->sceneName() != "HelloWorld") {
            state.SkipWithError("the title screen did not come up drawn");
            break;
        }
    }
}
BENCHMARK(BM_LaunchToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The game asks the player to wait no longer for its first screen than for any later one.
constexpr bench::Judgement kJudgements[] = {
    {"BM_LaunchToFirstTitleFrame", nullptr, bench::kFadeSeconds, "a scene change, 0.5 s"},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kJudgements);
}
