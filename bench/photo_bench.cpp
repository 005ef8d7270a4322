// The showcase photo, whole and first of a process, and its encoding against libspng's defaults
// on the same picture.
#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/busy_dressup.h"
#include "bench/support/figures.h"
#include "bench/support/process_time.h"
#include "engine/render/image.h"
#include "engine/render/png_encoder.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_system.h"

namespace {

constexpr int kBurstsAlive = 30;
// Counters of the encoding benchmark: libspng's time on the same picture and its file's size.
constexpr const char* kSpngMs = "spng_ms";
constexpr const char* kSpngBytes = "spng_bytes";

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
// scene into a window-sized target, read it back, encode it and write "/Image_Save.png". The
// first of the process, after the frames that led to it, is a figure of its own.
void BM_PhotoCameraMethod(benchmark::State& state) {
    static bench::FirstOfProcess firstPhoto;
    auto busy = showcase(state);
    if (!busy) return;
    const std::string path = engine::FileSystem::instance().writablePath() + "/Image_Save.png";
    bench::finishGl();  // as for every later photo: the frame before is not the photo's
    const bench::Stretch first;
    busy->scene().Camera_Method();
    firstPhoto.record(first);
    firstPhoto.report(state);
    bench::IterationClock clock(state);
    for (auto _ : state) {
        busy->keepBursts(kBurstsAlive, 1);
        busy->harness().frames(1);
        bench::finishGl();  // the frame before is not the photo's
        busy->forgetEvents();
        const bench::Stretch photo;
        busy->scene().Camera_Method();
        clock.record(photo);
    }
    if (!engine::loadPngFile(path)) state.SkipWithError("the photo was not written");
}
BENCHMARK(BM_PhotoCameraMethod)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The first photo of each of several fresh showcases, each in a GL context of its own that has
// drawn only the frames leading to it: the first photo of a process without resting on one
// sample.
void BM_PhotoFirstInANewContext(benchmark::State& state) {
    bench::IterationClock clock(state);
    for (auto _ : state) {
        auto busy = showcase(state);
        if (!busy) return;
        bench::finishGl();
        const bench::Stretch photo;
        busy->scene().Camera_Method();
        clock.record(photo);
    }
}
BENCHMARK(BM_PhotoFirstInANewContext)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The picture the photo reads back, from the same showcase frame.
engine::Image readBack() {
    const engine::Size window = engine::SceneManager::instance().visibleSize();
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
// setting left at libspng's default, into memory. The size of the file; 0 when it failed.
std::size_t spngDefaultEncode(const engine::Image& image) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) {
        rgb[o] = image.pixels[i];
        rgb[o + 1] = image.pixels[i + 1];
        rgb[o + 2] = image.pixels[i + 2];
    }
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx, &ihdr);
    std::size_t bytes = 0;
    int rc = spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    void* png = rc ? nullptr : spng_get_png_buffer(ctx, &bytes, &rc);
    spng_ctx_free(ctx);
    std::free(png);
    return rc ? 0 : bytes;
}

// The engine's encoder, as the photo uses it, on the showcase's picture: each iteration's time.
// libspng at its defaults encodes the same picture right after it in every iteration, so the
// machine's drift over the run weighs on both alike; its time and file size are counters.
void BM_PhotoEncode(benchmark::State& state) {
    auto busy = showcase(state);
    if (!busy) return;
    const engine::Image image = readBack();
    if (image.empty()) {
        state.SkipWithError("nothing was read back");
        return;
    }
    bench::IterationClock clock(state);
    std::size_t bytes = 0, spngBytes = 0;
    double spngSeconds = 0;
    for (auto _ : state) {
        const bench::Stretch encoding;
        bytes = engine::encodePngRgb(image).size();
        clock.record(encoding);
        const bench::Stretch spng;
        spngBytes = spngDefaultEncode(image);
        spngSeconds += spng.wallSeconds();
        if (bytes == 0 || spngBytes == 0) {
            state.SkipWithError("the picture could not be encoded");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters[kSpngMs] = spngSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters[kSpngBytes] = static_cast<double>(spngBytes);
}
// A second of our encoding is over a hundred pictures; with libspng's turns the run takes about
// eight times as long.
BENCHMARK(BM_PhotoEncode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

// The encoded photo written over "/Image_Save.png" the way savePng writes it (synced to the disk
// before it is renamed into place): the part of the photo the disk decides.
void BM_PhotoWrite(benchmark::State& state) {
    auto busy = showcase(state);
    if (!busy) return;
    const std::vector<std::uint8_t> png = engine::encodePngRgb(readBack());
    const std::string path = engine::FileSystem::instance().writablePath() + "/Image_Save.png";
    bench::IterationClock clock(state);
    for (auto _ : state) {
        const bench::Stretch write;
        std::string error;
        const bool written = engine::replaceFileAtomically(
            path, {reinterpret_cast<const char*>(png.data()), png.size()}, error,
            engine::IfWriteFails::RemoveOldFile);
        clock.record(write);
        if (!written) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_PhotoWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

constexpr const char* kCamera = "BM_PhotoCameraMethod";
constexpr const char* kFirstInContext = "BM_PhotoFirstInANewContext";
constexpr const char* kWrite = "BM_PhotoWrite";
constexpr const char* kEncode = "BM_PhotoEncode";

constexpr bench::Figure kFigures[] = {
    {"first photo of a process",
     "ms",
     {kCamera, bench::kFirstMs},
     "a later photo",
     {kCamera},
     bench::atMost(bench::kFrameMs)},
    {"first photo in a new GL context, of 5",
     "ms",
     {kFirstInContext},
     "a later photo",
     {kCamera},
     bench::atMost(bench::kFrameMs)},
    {"later photo",
     "ms",
     {kCamera},
     "the first photo of a process",
     {kCamera, bench::kFirstMs},
     bench::atMost(bench::kFrameMs)},
    {"first photo, CPU of all threads",
     "ms",
     {kCamera, bench::kFirstCpuMs},
     "its wall time",
     {kCamera, bench::kFirstMs},
     bench::kNoGoal},
    {"later photo, CPU of all threads",
     "ms",
     {kCamera, bench::kCpuMs},
     "its wall time",
     {kCamera},
     bench::kNoGoal},
    // At least 8 times as fast: at most an eighth of libspng's time.
    {"photo encoding on the game's thread",
     "ms",
     {kEncode},
     "libspng's defaults, same picture",
     {kEncode, kSpngMs},
     bench::timesComparison(1.0 / 8)},
    {"photo encoding, CPU of all threads",
     "ms",
     {kEncode, bench::kCpuMs},
     "its wall time",
     {kEncode},
     bench::kNoGoal},
    {"photo's write, synced to the disk",
     "ms",
     {kWrite},
     "the whole later photo",
     {kCamera},
     bench::kNoGoal},
    {"photo file size",
     "KB",
     {kEncode, "bytes", 1.0 / 1024},
     "libspng's file at its defaults",
     {kEncode, kSpngBytes, 1.0 / 1024},
     bench::timesComparison(1.3)},
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndJudge(argc, argv, kFigures);
}
