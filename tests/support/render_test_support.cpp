// Helpers for the drawing tests.
#include "tests/support/render_test_support.h"

#include <spng.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace render_test {

// Makes the pictures, files and GL frames the drawing tests work on, and compares pixels with what
// is expected. Fixture pixels go in row by row from the top, four bytes each in red, green, blue,
// alpha order, while at() takes a y that counts up from the bottom. The folder and the log capture
// undo their effects in their destructors. A GL test draws after SetUp has opened a frame, then
// takes the picture from frame() and checks it with at() and near().
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp replaces the X's in place, so it needs a writable buffer with its own terminator.
    // When it fails, path_ stays empty and the destructor has nothing to remove.
    if (mkdtemp(buffer.data())) path_ = buffer.data();
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which must not happen in
    // a destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void writeRgbaPng(const std::string& path, int width, int height,
                  const std::function<engine::Color4B(int, int)>& colour) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Color4B c = colour(x, y);
            // Rows lie end to end without padding: in a picture 4 wide, pixel (1, 2) starts at
            // byte (2 * 4 + 1) * 4 = 36.
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves this function only, not the test that called it, and it compiles only
    // because the function returns void.
    ASSERT_TRUE(ctx && f);
    spng_set_png_file(ctx, f);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    // SPNG_FMT_PNG takes the pixels in the layout the header gives, so the 8-bit RGBA header must
    // be set first and agree with the buffer of four bytes a pixel.
    int rc =
        spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    spng_ctx_free(ctx);
    std::fclose(f);
    // Checked last, so a failed encode still frees the context and closes the file.
    ASSERT_EQ(rc, 0) << spng_strerror(rc);
}

void writeSolidPng(const std::string& path, int width, int height, engine::Color4B colour) {
    writeRgbaPng(path, width, height, [&](int, int) { return colour; });
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    const std::string bytes = testing_support::readFile(path);
    return {bytes.begin(), bytes.end()};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

LogCapture::LogCapture() {
    engine::setLogToStderr(false);
    engine::setLogSink([this](engine::LogPriority, std::string_view, std::string_view text) {
        lines_.emplace_back(text);
    });
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it has to be replaced before lines_ is destroyed.
    engine::setLogSink({});
    engine::setLogToStderr(true);
}

std::size_t LogCapture::countContaining(const std::string& text) const {
    std::size_t n = 0;
    // Adds one for a matching line, even when the text occurs in it twice.
    for (const auto& line : lines_) n += line.find(text) != std::string::npos;
    return n;
}

void GlTest::SetUp() {
    gl_ = engine::HeadlessGl::create(kSize, kSize);
    ASSERT_TRUE(gl_) << "no headless GL ES 2 context on this machine";
    renderer().beginFrame();
}

engine::Image GlTest::frame() {
    return gl_->capture();
}

::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance) {
    // Works on ints, so a difference below zero does not wrap. With a tolerance of 2, 253 matches
    // 255 and 252 does not.
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "expected (" << +expected.r << ", " << +expected.g << ", " << +expected.b << ", "
               << +expected.a << "), got (" << +actual.r << ", " << +actual.g << ", " << +actual.b
               << ", " << +actual.a << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace render_test

namespace render_test {

engine::Image quadrantImage() {
    engine::Image image;
    image.width = image.height = 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            engine::Color4B c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return image;
}

engine::Image solidImage(int width, int height, engine::Color4B colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return image;
}

engine::Color4B at(const engine::Image& frame, int x, int y) {
    // Turns the upward y into a row from the top: in a frame 64 high, y 0 reads row 63.
    return frame.pixel(x, frame.height - 1 - y);
}

}  // namespace render_test
