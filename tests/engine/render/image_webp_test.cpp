// WebP pictures: decoded to the same premultiplied texels as the PNG of the same pixels, told apart
// by their bytes rather than their names, refused cleanly when broken; and the browser's copy of
// an asset folder (web/encode_pictures.py) decoding within the shots' tolerance of the native one.
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/image.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Color4B;
using render_test::LogCapture;
using render_test::TempDir;

// Straight-alpha colours that premultiplying rounds in every direction, a transparent texel with
// colour under it, and opaque ones.
Color4B probe(int x, int y) {
    static constexpr Color4B kColours[] = {
        {255, 0, 0, 255}, {255, 255, 255, 128}, {200, 100, 50, 0},  {10, 200, 100, 255},
        {1, 128, 254, 1}, {90, 91, 92, 127},    {255, 254, 3, 254}, {17, 34, 51, 64},
    };
    return kColours[(y * 3 + x) % 8];
}

std::vector<std::uint8_t> straightPixels(int width, int height,
                                         const std::function<Color4B(int, int)>& colour) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = colour(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

// `exact` keeps the colour under transparent texels, as a careless encoder would not.
std::vector<std::uint8_t> losslessWebp(int width, int height,
                                       const std::function<Color4B(int, int)>& colour) {
    const std::vector<std::uint8_t> pixels = straightPixels(width, height, colour);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    config.exact = 1;
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok =
        WebPPictureImportRGBA(&picture, pixels.data(), width * 4) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    std::vector<std::uint8_t> bytes(writer.mem, writer.mem + (ok ? writer.size : 0));
    WebPMemoryWriterClear(&writer);
    return bytes;
}

TEST(WebpDecoding, GivesTheTexelsThePngOfTheSamePixelsGives) {
    TempDir dir;
    render_test::writeRgbaPng(dir.file("a.png"), 6, 5, probe);
    const auto png = engine::loadPng(render_test::readBytes(dir.file("a.png")));
    const auto webp = engine::loadWebp(losslessWebp(6, 5, probe));
    ASSERT_TRUE(png && webp);
    EXPECT_EQ(webp->width, 6);
    EXPECT_EQ(webp->height, 5);
    EXPECT_EQ(webp->pixels, png->pixels);
    EXPECT_FALSE(webp->opaque);
    EXPECT_EQ(webp->pixel(2, 0), (Color4B{0, 0, 0, 0}));  // no colour left under no cover

    const auto opaque = engine::loadWebp(losslessWebp(3, 2, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 90), 7,
                       255};
    }));
    ASSERT_TRUE(opaque);
    EXPECT_TRUE(opaque->opaque);
}

// The browser's asset folder holds WebP bytes under the names the game asks for.
TEST(WebpDecoding, TheBytesChooseTheDecoderWhateverTheName) {
    TempDir dir;
    render_test::writeBytes(dir.file("picture.png"), losslessWebp(7, 3, probe));
    render_test::writeRgbaPng(dir.file("other.webp"), 4, 4, probe);
    std::vector<std::pair<int, int>> asked;
    const auto webp = engine::loadPictureFile(dir.file("picture.png"), [&](int w, int h) {
        asked.emplace_back(w, h);
        return true;
    });
    ASSERT_TRUE(webp);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{7, 3}}));
    EXPECT_EQ(webp->pixel(1, 0), (Color4B{128, 128, 128, 128}));
    const auto png = engine::loadPictureFile(dir.file("other.webp"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 4);

    const std::vector<std::uint8_t> header = render_test::readBytes(dir.file("picture.png"));
    const auto size = engine::pictureSize(std::span(header).first(engine::kPictureHeaderBytes));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 7u);
    EXPECT_EQ(size->height, 3u);
}

TEST(WebpDecoding, ATooLargeOrRefusedPictureIsNotDecoded) {
    TempDir dir;
    render_test::writeBytes(dir.file("wide.png"), losslessWebp(engine::kMaxImageSide + 1, 1,
                                                               [](int, int) { return Color4B{}; }));
    render_test::writeBytes(dir.file("small.png"), losslessWebp(2, 2, probe));
    LogCapture log;
    EXPECT_FALSE(engine::loadPictureFile(dir.file("wide.png")));
    EXPECT_EQ(log.countContaining("more than the"), 1u);
    EXPECT_FALSE(engine::loadPictureFile(dir.file("small.png"), [](int, int) { return false; }));
}

TEST(WebpDecoding, BrokenBytesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> good = losslessWebp(16, 16, probe);
    ASSERT_GT(good.size(), 40u);
    std::vector<std::uint8_t> notWebp = good;
    notWebp.at(8) = 'A';  // a RIFF of another form: WAVE, AVI...
    std::vector<std::uint8_t> scrambled = good;
    for (std::size_t i = 30; i < scrambled.size(); ++i) scrambled[i] ^= 0x5a;
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut short after the header", {good.begin(), good.begin() + 30}},
        {"cut short midway", {good.begin(), good.begin() + good.size() / 2}},
        {"another RIFF form", notWebp},
        {"scrambled data", scrambled},
        {"only the signature", {'R', 'I', 'F', 'F'}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto image = engine::loadPicture(c.bytes, &error);
        EXPECT_FALSE(image) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    TempDir dir;
    render_test::writeBytes(dir.file("cut.png"), cases[1].bytes);
    LogCapture log;
    EXPECT_FALSE(engine::loadPictureFile(dir.file("cut.png")));
    EXPECT_EQ(log.countContaining("cut.png"), 1u);
}

// The browser's copy of an asset folder: a soft-edged, many-coloured picture (palette-quantised),
// a flat one, a sound and two broken "PNG"s go in; the same names come out, the pictures as WebP
// that decode within the tolerance the browser's shots are held to, the rest byte for byte.
TEST(BrowserPictures, TheEncodedFolderDecodesWithinTheShotsTolerance) {
    TempDir dir;
    const std::string in = dir.file("in"), out = dir.file("out");
    std::filesystem::create_directories(in);
    auto soft = [](int x, int y) {
        const int dx = x - 48, dy = y - 40;
        const int d = dx * dx + dy * dy;
        const auto alpha = static_cast<std::uint8_t>(d < 900    ? 255
                                                     : d > 1600 ? 0
                                                                : (1600 - d) * 255 / 700);
        return Color4B{static_cast<std::uint8_t>(120 + x), static_cast<std::uint8_t>(60 + y * 2),
                       static_cast<std::uint8_t>(200 - x), alpha};
    };
    render_test::writeRgbaPng(in + "/soft.png", 96, 80, soft);
    render_test::writeSolidPng(in + "/flat.png", 40, 30, {250, 120, 180, 255});
    const std::vector<std::uint8_t> sound = {'I', 'D', '3', 4, 0, 0, 1, 2, 3};
    render_test::writeBytes(in + "/tune.mp3", sound);
    const std::vector<std::uint8_t> broken = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    render_test::writeBytes(in + "/broken.png", broken);
    std::vector<std::uint8_t> cut = render_test::readBytes(in + "/soft.png");
    cut.resize(cut.size() / 2);  // a PNG's start, and no more
    render_test::writeBytes(in + "/cut.png", cut);

    const std::string command = std::string("python3 ") + MAKEOVER_ENCODE_PICTURES + " '" + in +
                                "' '" + out + "' --jobs 2 > '" + dir.file("log") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    auto isWebp = [](const std::vector<std::uint8_t>& b) {
        return b.size() > 12 && std::string(b.begin(), b.begin() + 4) == "RIFF" &&
               std::string(b.begin() + 8, b.begin() + 12) == "WEBP";
    };
    for (const char* name : {"soft.png", "flat.png"}) {
        const std::vector<std::uint8_t> bytes = render_test::readBytes(out + "/" + name);
        EXPECT_TRUE(isWebp(bytes)) << name;
        EXPECT_LT(bytes.size(), render_test::readBytes(in + "/" + name).size()) << name;
        const auto native = engine::loadPictureFile(in + "/" + name);
        const auto browser = engine::loadPictureFile(out + "/" + name);
        ASSERT_TRUE(native && browser) << name;
        ASSERT_EQ(browser->pixels.size(), native->pixels.size()) << name;
        EXPECT_EQ(browser->opaque, native->opaque) << name;
        double sum = 0;
        std::size_t far = 0;
        for (std::size_t i = 0; i < native->pixels.size(); ++i) {
            const int d = std::abs(int(native->pixels[i]) - int(browser->pixels[i]));
            sum += d;
            if (d > 24) ++far;
        }
        EXPECT_LT(sum / native->pixels.size(), 1.0) << name;
        EXPECT_LT(double(far) / native->pixels.size(), 0.001) << name;
    }
    // A flat picture has a palette of one: nothing is lost.
    EXPECT_EQ(engine::loadPictureFile(out + "/flat.png")->pixels,
              engine::loadPictureFile(in + "/flat.png")->pixels);
    EXPECT_EQ(render_test::readBytes(out + "/tune.mp3"), sound);
    EXPECT_EQ(render_test::readBytes(out + "/broken.png"), broken);
    EXPECT_EQ(render_test::readBytes(out + "/cut.png"), cut);

    // A second run encodes nothing again; a source gone takes its copy with it, and a changed
    // one is encoded afresh.
    std::filesystem::remove(in + "/tune.mp3");
    render_test::writeSolidPng(in + "/flat.png", 40, 30, {10, 20, 30, 255});
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::uint8_t> logged = render_test::readBytes(dir.file("log"));
    const std::string said(logged.begin(), logged.end());
    EXPECT_NE(said.find("(1 encoded now"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(out + "/tune.mp3"));
    EXPECT_EQ(engine::loadPictureFile(out + "/flat.png")->pixel(3, 3), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(std::vector<std::string>({"broken.png", "cut.png", "flat.png", "soft.png"}), [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(out))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }());
}

}  // namespace
