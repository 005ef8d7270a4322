// The photo's PNG writer: whatever the size, the file decodes to the same colours as 8-bit RGB.
#include "engine/render/png_encoder.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <memory>

namespace {

// Opaque pixels that change along both axes, so a row out of place shows.
engine::Image pattern(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // Widening before the multiplication keeps the byte count from being worked out in int.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // The casts wrap modulo 256, so large pictures still use the whole byte range: at x =
            // 40, y = 5 red is 285 - 256 = 29, green is 15 and blue is 40 ^ 5 = 45.
            p[0] = std::uint8_t(x * 7 + y), p[1] = std::uint8_t(y * 3), p[2] = std::uint8_t(x ^ y),
            p[3] = 255;
        }
    return image;
}

// Opaque pixels of no pattern at all: rows that deflate cannot shrink must still fit the file.
engine::Image noise(int width, int height) {
    engine::Image image = pattern(width, height);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        if (i % 4 != 3) image.pixels[i] = std::uint8_t(state >> 24);
    }
    return image;
}

// The error is libspng's code, 0 for success; the other members count only when it is 0.
struct Decoded {
    spng_ihdr header{};
    std::vector<std::uint8_t> rgb;
    int error = 0;
};

// Decoded with libspng, an independent reader, exactly as stored (no conversion).
Decoded decode(const std::vector<std::uint8_t>& png) {
    Decoded d;
    // The deleter frees the context on the early returns as well.
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), &spng_ctx_free);
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    if ((d.error = spng_get_ihdr(ctx.get(), &d.header))) return d;
    std::size_t size = 0;
    // The size follows the stored format, so an RGB file gives three bytes a pixel and a stray
    // alpha channel would show up as four.
    if ((d.error = spng_decoded_image_size(ctx.get(), SPNG_FMT_PNG, &size))) return d;
    d.rgb.resize(size);
    d.error = spng_decode_image(ctx.get(), d.rgb.data(), size, SPNG_FMT_PNG, SPNG_DECODE_TRNS);
    return d;
}

TEST(PngEncoder, EveryShapeDecodesToTheSameColoursAsRgb) {
    const struct {
        int width, height;
        bool noisy;
    } shapes[] = {{1, 1, false},      {3, 2, false},      {257, 300, false},
                  {768, 1024, false}, {1024, 768, false}, {1366, 1024, false},
                  {1, 1, true},       {640, 480, true},   {1024, 768, true}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(::testing::Message()
                     << shape.width << "x" << shape.height << (shape.noisy ? " noise" : ""));
        const engine::Image image =
            shape.noisy ? noise(shape.width, shape.height) : pattern(shape.width, shape.height);
        const Decoded d = decode(engine::encodePngRgb(image));
        ASSERT_EQ(d.error, 0) << spng_strerror(d.error);
        EXPECT_EQ(d.header.width, std::uint32_t(shape.width));
        EXPECT_EQ(d.header.height, std::uint32_t(shape.height));
        EXPECT_EQ(d.header.color_type, SPNG_COLOR_TYPE_TRUECOLOR);
        EXPECT_EQ(d.header.bit_depth, 8);
        ASSERT_EQ(d.rgb.size(), image.pixels.size() / 4 * 3);
        std::size_t mismatches = 0;
        for (std::size_t i = 0, o = 0; i < image.pixels.size(); i += 4, o += 3)
            for (int c = 0; c < 3; ++c) mismatches += d.rgb[o + c] != image.pixels[i + c];
        EXPECT_EQ(mismatches, 0u);
    }
}

TEST(PngEncoder, KeepsThePremultipliedColourOverBlack) {
    engine::Image image = pattern(2, 1);
    std::uint8_t* p = image.pixels.data();
    // Alpha is dropped, not divided out: red must stay 100, where undoing the multiplication would
    // give 100 * 255 / 128, about 199.
    p[0] = 100, p[1] = 50, p[2] = 0, p[3] = 128;  // half-covered orange over black
    const Decoded d = decode(engine::encodePngRgb(image));
    ASSERT_EQ(d.error, 0);
    EXPECT_EQ(d.rgb[0], 100);
    EXPECT_EQ(d.rgb[1], 50);
    EXPECT_EQ(d.rgb[2], 0);
}

TEST(PngEncoder, AnEmptyPictureGivesNoFile) {
    // An empty vector is the sign that there was nothing to encode, so no header without pixels is
    // produced.
    EXPECT_TRUE(engine::encodePngRgb(engine::Image{}).empty());
}

}  // namespace
