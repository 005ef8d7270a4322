// The busiest dress-up frame in a browser: frame_bench's scene and load, drawn with the page's
// WebGL, each frame timed until the GL driver is done. It prints one JSON line of figures for
// bench/web_bench.cjs, which runs it beside the native frame_bench.
#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/busy_dressup.h"
#include "bench/support/figures.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr int kMeasuredFrames = 600;

// A browser's WebGL finish() may return before the GPU process has drawn; a pixel read back has
// to wait for all of it, so each figure includes the drawing itself, as the native one does.
void drawingDone() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

}  // namespace

int main() {
    std::string why;
    auto busy = bench::BusyDressup::start(why);
    if (!busy) {
        std::printf("{\"error\": \"%s\"}\n", why.c_str());
        return 1;
    }
    engine::SceneManager& manager = engine::SceneManager::instance();
    const float dt = static_cast<float>(bench::kFrameMs / 1000);
    for (int i = 0; i < bench::kWarmUpFrames; ++i) {
        busy->keepBursts(bench::kBurstsAlive, bench::kNewBurstsPerFrame);
        manager.frame(dt);
    }
    drawingDone();

    std::vector<double> milliseconds;
    // The game's part: the frame until its drawing is handed to WebGL. The rest is the browser
    // drawing it.
    double bursts = 0, particles = 0, gameMs = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        busy->keepBursts(bench::kBurstsAlive, bench::kNewBurstsPerFrame);
        bursts += busy->aliveBursts();
        particles += busy->liveParticles();
        const double begin = emscripten_get_now();
        manager.frame(dt);
        gameMs += emscripten_get_now() - begin;
        drawingDone();
        milliseconds.push_back(emscripten_get_now() - begin);
        busy->forgetEvents();
    }
    double sum = 0;
    for (double ms : milliseconds) sum += ms;
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf(
        "{\"frames\": %d, \"mean_ms\": %.4f, \"median_ms\": %.4f, \"p95_ms\": %.4f, "
        "\"game_ms\": %.4f, \"bursts\": %.1f, \"particles\": %.1f}\n",
        kMeasuredFrames, sum / kMeasuredFrames, milliseconds[kMeasuredFrames / 2],
        milliseconds[kMeasuredFrames * 95 / 100], gameMs / kMeasuredFrames,
        bursts / kMeasuredFrames, particles / kMeasuredFrames);
    return 0;
}
