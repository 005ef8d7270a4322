// PNG decoding into premultiplied pixels, refusal of bad data, and RGB saving.
#include "engine/render/image.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/trace.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_system.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Color4B;
using render_test::LogCapture;
using render_test::TempDir;

// Appends four bytes, highest first, as PNG stores its integers: 30 becomes 0, 0, 0, 30. The cast
// keeps just the low eight bits of each shifted value.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // The counter must be signed: after the shift by 0 it becomes -8, which ends the loop.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A well-formed header chunk claiming the given size, then the end chunk: no pixel data at all.
std::vector<std::uint8_t> headerOnlyPng(std::uint32_t width, std::uint32_t height) {
    // The fixed eight-byte PNG signature, which has to precede the first chunk.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Writes one chunk as length, type, data and checksum. The length counts the data alone, while
    // the CRC covers type and data: IHDR states 13 but is checksummed over 17 bytes. With correct
    // checksums, a reader cannot turn the file down for a damaged header.
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        putBigEndian(png, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        putBigEndian(png, static_cast<std::uint32_t>(crc32(0, body.data(), body.size())));
    };
    std::vector<std::uint8_t> ihdr;
    putBigEndian(ihdr, width);
    putBigEndian(ihdr, height);
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace methods, all 0.
    // With the two sizes this makes the 13 bytes an IHDR must have.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IEND", {});
    return png;
}

TEST(PngDecoding, ColoursArePremultipliedByAlphaAndRowsRunTopToBottom) {
    TempDir dir;
    // The generator's colours are written with straight alpha, so any multiplication seen below
    // was done by the loader. Each of the four pixels differs, which would show up swapped rows or
    // columns.
    render_test::writeRgbaPng(dir.file("a.png"), 2, 2, [](int x, int y) {
        if (y == 0) return x == 0 ? Color4B{255, 0, 0, 255} : Color4B{255, 255, 255, 128};
        return x == 0 ? Color4B{0, 0, 255, 0} : Color4B{10, 200, 100, 255};
    });
    auto image = engine::loadPng(render_test::readBytes(dir.file("a.png")));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixel(0, 0), (Color4B{255, 0, 0, 255}));
    // White at alpha 128 becomes 255 * 128 / 255 = 128 in each colour channel, and alpha itself is
    // left alone.
    EXPECT_EQ(image->pixel(1, 0), (Color4B{128, 128, 128, 128}));
    // Fully transparent blue loses its colour: 255 * 0 / 255 = 0.
    EXPECT_EQ(image->pixel(0, 1), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(image->pixel(1, 1), (Color4B{10, 200, 100, 255}));
}

// Opaque pictures are drawn without blending, so one texel short of opaque must say so.
TEST(PngDecoding, APictureIsOpaqueOnlyWhenEveryPixelIs) {
    engine::Runtime runtime;  // the saver names its file relative to the writable folder
    TempDir dir;
    engine::Image rgb;
    rgb.width = rgb.height = 2;
    // 2 * 2 pixels of four bytes make 16, all of them 255, so this is opaque white.
    rgb.pixels.assign(16, 255);
    ASSERT_TRUE(engine::savePng(rgb, dir.file("rgb.png")));  // no alpha channel at all
    render_test::writeSolidPng(dir.file("solid.png"), 3, 3, {9, 8, 7, 255});
    // Builds a generator that paints the texel at column 2, row 1 with the given colour and the
    // rest opaque. The colour is captured by value because the parameter is gone by the time the
    // returned lambda runs.
    auto allButOne = [](Color4B alpha) {
        return [alpha](int x, int y) { return x == 2 && y == 1 ? alpha : Color4B{9, 8, 7, 255}; };
    };
    // Alpha 254 is the smallest step away from opaque, so a check that rounds or uses a threshold
    // would fail here.
    render_test::writeRgbaPng(dir.file("nearly.png"), 3, 3, allButOne({9, 8, 7, 254}));
    render_test::writeRgbaPng(dir.file("hole.png"), 3, 3, allButOne({0, 0, 0, 0}));
    const struct {
        const char* file;
        bool opaque;
    } cases[] = {
        {"rgb.png", true}, {"solid.png", true}, {"nearly.png", false}, {"hole.png", false}};
    for (const auto& c : cases) {
        auto image = engine::loadPngFile(dir.file(c.file));
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->opaque, c.opaque) << c.file;
    }
    EXPECT_FALSE(engine::Image{}.opaque);  // pictures made in code are blended unless they say
}

TEST(PngDecoding, BadDataGivesNoPictureAndAReason) {
    TempDir dir;
    render_test::writeSolidPng(dir.file("good.png"), 8, 8, {1, 2, 3, 255});
    std::vector<std::uint8_t> good = render_test::readBytes(dir.file("good.png"));
    // Keeps the first half of a valid file, so the signature and header are sound and the data
    // breaks off later.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0xff;  // inside the compressed pixels: a checksum fails
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"truncated", truncated},
        {"corrupt pixels", flipped},
        {"absurdly wide", headerOnlyPng(1u << 30, 1)},
        {"absurdly large", headerOnlyPng(engine::kMaxImageSide + 1, engine::kMaxImageSide + 1)},
        {"header only", headerOnlyPng(4, 4)},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a reason left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(engine::loadPng(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PngDecoding, AFileThatCannotBeReadIsNamedInTheLog) {
    TempDir dir;
    render_test::writeBytes(dir.file("broken.png"), {'n', 'o', 'p', 'e'});
    // Two different failures, a file that does not exist and one that exists but is no PNG, must
    // be reported alike.
    for (const char* name : {"missing.png", "broken.png"}) {
        LogCapture log;
        EXPECT_FALSE(engine::loadPngFile(dir.file(name)));
        // Exactly one line: a failure must not be logged once where it arises and again by its
        // caller.
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(log.countContaining(name), 1u) << name;
    }
}

// A file claiming a huge picture is turned down on its header's word, before it is decoded:
// these files hold no pixels at all, so decoding them would fail with another message.
TEST(PngDecoding, APictureIsRefusedForItsSizeBeforeItIsDecoded) {
    TempDir dir;
    // The logged size of 9000 comes from here: the limit is 8192, and 8192 + 808 = 9000. The
    // height is well within bounds, so the width alone causes the refusal.
    render_test::writeBytes(dir.file("wide.png"), headerOnlyPng(engine::kMaxImageSide + 808, 20));
    render_test::writeBytes(dir.file("small.png"), headerOnlyPng(30, 20));
    {
        LogCapture log;
        bool asked = false;
        // The callback would accept any size, yet it must not even run: the engine's own limit is
        // applied before the caller is asked.
        EXPECT_FALSE(engine::loadPngFile(dir.file("wide.png"), [&](int, int) {
            asked = true;
            return true;
        }));
        EXPECT_FALSE(asked);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining("wide.png"), 1u);
        EXPECT_EQ(log.countContaining("9000 x 20"), 1u);
    }
    // Declared after the inner block has closed, so the first capture is gone and this one sees
    // only the second load.
    LogCapture log;
    int width = 0, height = 0;
    // The callback gets the header's width and height and can veto the load. The empty log below
    // also shows that no decoding was tried, since a file without pixel data would have failed and
    // been reported.
    EXPECT_FALSE(engine::loadPngFile(dir.file("small.png"), [&](int w, int h) {
        width = w, height = h;
        return false;  // the caller says why itself
    }));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
    EXPECT_TRUE(log.lines().empty());
}

struct DecodedFile {
    spng_ihdr header{};
    std::vector<std::uint8_t> rgb;
};

// Reads a file back through libspng rather than the engine's loader, so an error shared by the
// engine's saving and loading cannot hide. The context reads from bytes without copying them, so
// the vector has to outlive it. The buffer is set first, then the header and decoded size are
// read, and the output is sized before decoding into it.
DecodedFile decodeRgbFile(const std::string& path) {
    std::vector<std::uint8_t> bytes = render_test::readBytes(path);
    DecodedFile out;
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_get_ihdr(ctx, &out.header);
    std::size_t size = 0;
    spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size);
    out.rgb.resize(size);
    spng_decode_image(ctx, out.rgb.data(), size, SPNG_FMT_RGB8, 0);
    spng_ctx_free(ctx);
    return out;
}

TEST(PngSaving, WritesRgbWithoutAlphaInTopToBottomRows) {
    engine::Runtime runtime;
    TempDir dir;
    engine::Image image;
    image.width = 3;
    image.height = 2;
    // Top row red, bottom row half-transparent green (premultiplied: over black).
    image.pixels = {255, 0,   0, 255, 255, 0,   0, 255, 255, 0,   0, 255,
                    0,   100, 0, 128, 0,   100, 0, 128, 0,   100, 0, 128};
    ASSERT_TRUE(engine::savePng(image, dir.file("shot.png")));
    DecodedFile file = decodeRgbFile(dir.file("shot.png"));
    // The header has to be checked separately: decoding to RGB8 drops an alpha channel silently,
    // so the pixels alone would not reveal one.
    EXPECT_EQ(file.header.color_type, SPNG_COLOR_TYPE_TRUECOLOR);
    EXPECT_EQ(file.header.bit_depth, 8);
    EXPECT_EQ(file.header.width, 3u);
    EXPECT_EQ(file.header.height, 2u);
    // 3 * 2 pixels of three bytes; the slices below rely on this size.
    ASSERT_EQ(file.rgb.size(), 18u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.rgb.begin(), file.rgb.begin() + 3),
              (std::vector<std::uint8_t>{255, 0, 0}));
    // The last pixel belongs to the bottom row. Its green stays 100, the premultiplied value;
    // dividing by the alpha of 128 would have given about 199.
    EXPECT_EQ(std::vector<std::uint8_t>(file.rgb.end() - 3, file.rgb.end()),
              (std::vector<std::uint8_t>{0, 100, 0}));
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Whatever stops a save, the caller learns why, and no older picture stays at the path to be
// handed on (to the host, to a script) as this one.
TEST(PngSaving, AFailedSaveSaysWhyAndLeavesNoOlderPictureBehind) {
    engine::Runtime runtime;
    TempDir dir;
    engine::Image image;
    image.width = image.height = 1;
    image.pixels = {1, 2, 3, 255};
    // A folder at the target path cannot be replaced by a file, which gives the second case its
    // failure.
    std::filesystem::create_directory(dir.file("taken"));
    int traces = 0;
    // Counts the events of all the cases together; the total must stay 0, as a failed save may not
    // be traced as a written file.
    engine::setTraceSink([&](const char*, std::span<const engine::TraceField>) { ++traces; });
    const struct {
        const char* what;
        std::string name;
        engine::Image image;
        int fault;  // errno the write fails with halfway; 0: none
        const char* reason;
    } cases[] = {
        {"missing folder", "no/such/folder/shot.png", image, 0, "No such file or directory"},
        {"folder in the way", "taken", image, 0, "Is a directory"},
        {"empty picture", "empty.png", engine::Image{}, 0, "is empty"},
        {"disk full halfway", "full.png", image, ENOSPC, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file(c.name);
        // Plants an older file for the save to remove. The folder already exists and is left
        // alone, and for the missing parent folder the stream simply fails to open, leaving
        // nothing behind.
        if (!std::filesystem::exists(path)) std::ofstream(path) << "an older picture";
        // The hook supplies the errno for the write, and 0 lets it go ahead. It refers to this
        // round's case, so it is set anew each time and cleared after the loop.
        engine::setWriteFault([&](const std::string&) { return c.fault; });
        LogCapture log;
        std::string reason;
        EXPECT_FALSE(engine::savePng(c.image, path, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // The reason must name the file as well as the cause, so a caller can pass it on as it is.
        EXPECT_NE(reason.find(c.name), std::string::npos) << reason;
        ASSERT_EQ(log.lines().size(), 1u);
        // The log line contains the very text given to the caller, so the two accounts cannot
        // differ.
        EXPECT_NE(log.lines()[0].find(reason), std::string::npos) << log.lines()[0];
    }
    // Both hooks outlast the test unless cleared; the trace sink also holds a reference to the
    // local counter, which would dangle in later tests.
    engine::setWriteFault({});
    engine::setTraceSink({});
    EXPECT_EQ(traces, 0);
    // The folder in the way stays; no older picture and no temporary file do.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"taken"});
}

TEST(PngSaving, ASavedFileIsTracedRelativeToTheWritableFolder) {
    engine::Runtime runtime;
    TempDir writable, elsewhere;
    engine::FileSystem::instance().setWritableFolder(writable.path());
    engine::Image image;
    image.width = image.height = 2;
    image.pixels.assign(16, 200);
    struct Seen {
        // Starts at -1, which no file size can equal, so an event without a byte count is noticed.
        std::string type, op, path;
        std::int64_t bytes = -1;
    };
    std::vector<Seen> seen;
    // Copies the wanted fields into strings and a number of its own, so the checks can run after
    // the call is over. std::get throws if a field holds another type, so the types are tested
    // too.
    engine::setTraceSink([&](const char* type, std::span<const engine::TraceField> fields) {
        Seen s;
        s.type = type;
        for (const auto& f : fields) {
            std::string key = f.key;
            if (key == "op") s.op = std::get<std::string>(f.value);
            if (key == "path") s.path = std::get<std::string>(f.value);
            if (key == "bytes") s.bytes = std::get<std::int64_t>(f.value);
        }
        seen.push_back(s);
    });
    ASSERT_TRUE(engine::savePng(image, writable.path() + "/Image_Save.png"));
    ASSERT_TRUE(engine::savePng(image, elsewhere.file("other.png")));
    engine::setTraceSink({});
    // The writable folder is set on a shared instance, so it is put back before the temporary
    // directory goes away.
    engine::FileSystem::instance().setWritableFolder({});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, "file");
    EXPECT_EQ(seen[0].op, "write");
    EXPECT_EQ(seen[0].path, "Image_Save.png");
    // The traced count is compared with the size on disk, that is the encoded PNG, not the 16
    // bytes of raw pixels.
    EXPECT_EQ(seen[0].bytes, static_cast<std::int64_t>(
                                 std::filesystem::file_size(writable.file("Image_Save.png"))));
    // A file outside the writable folder has no relative name there, so its full path is traced.
    EXPECT_EQ(seen[1].path, elsewhere.file("other.png"));
}

}  // namespace
