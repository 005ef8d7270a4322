// The showcase photo, whole, against the same picture encoded by libspng at its default settings.
#include <benchmark/benchmark.h>
#include <spng.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/budget_table.h"
#include "bench/support/busy_dressup.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_system.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBurstsAlive = 30;

double since(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// The showcase of a fully dressed character with bursts still flying, as the player sees it when
// touching the camera button.
std::unique_ptr<bench::BusyDressup> showcase(benchmark::State& state) {
    std::string why;
    auto busy = bench::BusyDressup::start(why);
    if (!busy) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    busy->scene().Done_Method();
    for (int i = 0; i < 60; ++i) {
        busy->keepBursts(kBurstsAlive, 1);
        busy->harness().frames(1);
    }
    busy->forgetEvents();
    return busy;
}

// The photo as the camera button takes it: hide the controls, empty the texture cache, draw the
// scene into a window-sized target, read it back, encode it and write "/Image_Save.png".
void BM_PhotoCameraMethod(benchmark::State& state) {
    auto busy = showcase(state);
    if (!busy) return;
    const std::string path = engine::FileSystem::instance().writablePath() + "/Image_Save.png";
    // The first drawing into a render target in a process costs the software GL driver its
    // compiled variants for the target, once; it is shown apart, not averaged into the figure.
    auto first = Clock::now();
    busy->scene().Camera_Method();
    state.counters["first_ms"] = since(first) * 1e3;
    for (auto _ : state) {
        busy->keepBursts(kBurstsAlive, 1);
        busy->harness().frames(1);
        bench::finishGl();  // the frame before is not the photo's
        busy->forgetEvents();
        const auto begin = Clock::now();
        busy->scene().Camera_Method();
        state.SetIterationTime(since(begin));
    }
    if (!engine::loadPngFile(path)) state.SkipWithError("the photo was not written");
}
BENCHMARK(BM_PhotoCameraMethod)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The picture the photo reads back, from the same showcase frame.
engine::Image readBack() {
    const engine::Size window = engine::SceneManager::instance().windowSize();
    engine::RefPtr<engine::RenderTarget> target = engine::RenderTarget::create(
        static_cast<int>(window.width), static_cast<int>(window.height));
    if (!target) return {};
    target->setPosition({window.width / 2, window.height / 2});
    target->begin();
    target->visit(engine::SceneManager::instance().runningScene());
    target->end();
    return target->readImage();
}

// The same picture, red, green and blue, through one plain spng_encode_image call with every
// setting left at libspng's default, into memory.
void BM_PhotoSpngDefaultEncode(benchmark::State& state) {
    auto busy = showcase(state);
    if (!busy) return;
    readBack();  // the driver's first drawing into a target, left out as in the photo's figure
    const engine::Image image = readBack();
    if (image.empty()) {
        state.SkipWithError("nothing was read back");
        return;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) {
        rgb[o] = image.pixels[i];
        rgb[o + 1] = image.pixels[i + 1];
        rgb[o + 2] = image.pixels[i + 2];
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
        spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
        spng_ihdr ihdr{};
        ihdr.width = static_cast<std::uint32_t>(image.width);
        ihdr.height = static_cast<std::uint32_t>(image.height);
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
        spng_set_ihdr(ctx, &ihdr);
        int rc = spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        void* png = rc ? nullptr : spng_get_png_buffer(ctx, &bytes, &rc);
        spng_ctx_free(ctx);
        state.SetIterationTime(since(begin));
        std::free(png);
        if (rc) {
            state.SkipWithError(spng_strerror(rc));
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PhotoSpngDefaultEncode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// The engine's savePng of that picture alone: the photo's encoding and writing, without drawing.
void BM_PhotoSavePng(benchmark::State& state) {
    auto busy = showcase(state);
    if (!busy) return;
    const engine::Image image = readBack();
    const std::string path = engine::FileSystem::instance().writablePath() + "/Image_Save.png";
    for (auto _ : state) {
        const auto begin = Clock::now();
        const bool saved = engine::savePng(image, path);
        state.SetIterationTime(since(begin));
        busy->forgetEvents();
        if (!saved) {
            state.SkipWithError("savePng failed");
            break;
        }
    }
}
BENCHMARK(BM_PhotoSavePng)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

constexpr bench::Judgement kJudgements[] = {
    {"BM_PhotoCameraMethod", "BM_PhotoSpngDefaultEncode", bench::kFrameSeconds,
     "one frame, 1/60 s"},
    {"BM_PhotoSavePng", "BM_PhotoSpngDefaultEncode", bench::kFrameSeconds, "one frame, 1/60 s"},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kJudgements);
}
