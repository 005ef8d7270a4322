// PNG decoding into premultiplied RGBA8 and RGB PNG saving, both through libspng, and the reading
// of a picture file of either kind (WebP's decoder is image_webp.cpp).
#include "engine/render/image.h"

#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/png_encoder.h"
#include "engine/render/write_path.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

// Text chunks and the like are skipped, but a file could still claim huge ones.
constexpr std::size_t kMaxChunkBytes = 8u << 20;
// 64 MiB, that is 67,108,864 bytes. loadPictureFile checks the file's length against it before it
// sizes a buffer; the decoders that take bytes already in memory do not.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Lets each early return in loadPng free the decoder context without a cleanup path of its own.
struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Adding 127 before the division rounds to the nearest value instead of down: colour 100 at alpha
// 130 is 13000 / 255 = 50.98, and (13000 + 127) / 255 gives 51 where plain division gives 50. The
// result never exceeds the alpha.
std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) {
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

}  // namespace

Color4B Image::pixel(int x, int y) const {
    // Coordinates outside the picture read as transparent black, so callers may sample past the
    // edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // The cast comes first so that the whole index is worked out in size_t rather than int.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A pixel at a time as one word: the compiler then does many at once, in place or not, several
// times as fast as swapping the bytes one by one.
void swapRedAndBlue(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
    // Bytes left over after the last whole pixel are not written.
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t pixel;
        // memcpy instead of a pointer cast, since neither buffer has to be aligned for a 32-bit
        // word.
        std::memcpy(&pixel, from + i, 4);
        // Green and alpha stay put while the outer colour bytes trade places. On a little-endian
        // machine the bytes 11 22 33 44 (hex) load as 0x44332211, become 0x44112233 and are stored
        // as 33 22 11 44.
        pixel = (pixel & 0xff00ff00u) | ((pixel >> 16) & 0xffu) | ((pixel & 0xffu) << 16);
        std::memcpy(to + i, &pixel, 4);
    }
}

std::optional<Image> loadPng(std::span<const std::uint8_t> bytes, std::string* error) {
    // A code of 0 marks a refusal made here, with no libspng text to append.
    auto fail = [&](const char* what, int code) -> std::optional<Image> {
        if (error)
            *error = std::string(what) + (code ? std::string(": ") + spng_strerror(code) : "");
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty data", 0);
    Context ctx(spng_ctx_new(0));
    if (!ctx) return fail("out of memory", 0);
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkBytes);
    // A bad checksum in an ancillary chunk should not cost the picture; critical ones still fail.
    spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_DISCARD);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) {
        return fail("not a PNG", rc);
    }
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) return fail("not a PNG", rc);
    // Also guards the casts to int below. A side of zero is refused with the same message.
    if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > kMaxImageSide ||
        ihdr.height > kMaxImageSide) {
        return fail("picture too large", 0);
    }
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
        return fail("cannot size", rc);
    }
    Image image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    // Holds the decoder to four bytes a pixel, the layout that pixel() indexes by.
    if (size != static_cast<std::size_t>(image.width) * image.height * 4) {
        return fail("unexpected decoded size", 0);
    }
    image.pixels.resize(size);
    // SPNG_DECODE_TRNS turns a transparency chunk into alpha values; without it such a picture
    // would come out opaque.
    if (int rc = spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8,
                                   SPNG_DECODE_TRNS)) {
        return fail("corrupt picture", rc);
    }
    // The decoded alpha decides, whatever the file's colour type and transparency chunk said.
    premultiplyDecoded(image);
    return image;
}

// Must run only once per picture, because a second pass darkens it again: 100 at alpha 130 becomes
// 51, then 26.
void premultiplyDecoded(Image& image) {
    image.opaque = true;
    for (std::size_t i = 0; i + 4 <= image.pixels.size(); i += 4) {
        std::uint8_t a = image.pixels[i + 3];
        // Full alpha leaves a colour unchanged, so skipping it alters nothing; one pixel below 255
        // is enough to clear `opaque`.
        if (a == 255) continue;
        image.opaque = false;
        for (int c = 0; c < 3; ++c) image.pixels[i + c] = premultiply(image.pixels[i + c], a);
    }
}

std::optional<Image> loadPicture(std::span<const std::uint8_t> bytes, std::string* error) {
    static constexpr std::uint8_t kRiff[4] = {'R', 'I', 'F', 'F'};
    // Only the container's four bytes are tested here. Another kind of RIFF file goes to loadWebp,
    // which refuses it, and everything else is reported as a bad PNG.
    if (bytes.size() >= 4 && std::equal(kRiff, kRiff + 4, bytes.begin()))
        return loadWebp(bytes, error);
    return loadPng(bytes, error);
}

std::optional<PngSize> pngSize(std::span<const std::uint8_t> bytes) {
    // The signature, then the header chunk's length and type, then width and height.
    static constexpr std::uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (bytes.size() < 24 || !std::equal(kStart, kStart + 16, bytes.begin())) return std::nullopt;
    auto bigEndian = [&](std::size_t at) {
        // Each byte is widened before its shift, as a top byte of 0x80 or more would not fit a
        // signed int. The bytes 00 00 03 00 give 768.
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
               std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
    };
    // The sides are passed on as the header states them, zero or huge included; limits are the
    // caller's to apply.
    return PngSize{bigEndian(16), bigEndian(20)};
}

std::optional<PngSize> pictureSize(std::span<const std::uint8_t> bytes) {
    if (auto size = pngSize(bytes)) return size;
    return webpSize(bytes);
}

std::optional<Image> loadPictureFile(const std::string& path, const AdmitPicture& admit) {
    // Opened at the end, so that tellg() gives the length.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        ENGINE_WARN("picture \"%s\" cannot be opened", path.c_str());
        return std::nullopt;
    }
    std::streamoff length = in.tellg();
    // tellg() returns -1 on failure, and testing for that first keeps it from turning into a huge
    // unsigned length.
    if (length < 0 || static_cast<std::size_t>(length) > kMaxFileBytes) {
        ENGINE_WARN("picture \"%s\" is too large to read", path.c_str());
        return std::nullopt;
    }
    // The header first, so a picture refused for its size costs no more than these bytes.
    std::uint8_t header[kPictureHeaderBytes] = {};
    // A file shorter than the header buffer is read whole. An empty one passes through here and is
    // refused by loadPng as empty data.
    const std::size_t headerLength =
        std::min<std::size_t>(static_cast<std::size_t>(length), kPictureHeaderBytes);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(header), static_cast<std::streamsize>(headerLength))) {
        ENGINE_WARN("picture \"%s\" cannot be read", path.c_str());
        return std::nullopt;
    }
    // A header that does not parse is left to the decoder to name.
    if (const auto size = pictureSize(std::span(header, headerLength))) {
        // Compared while still unsigned, so a side too big for an int never reaches the casts in
        // the `admit` call.
        if (size->width > kMaxImageSide || size->height > kMaxImageSide) {
            ENGINE_WARN(
                "picture \"%s\" is %u x %u pixels, more than the %d x %d the engine takes; "
                "not loaded",
                path.c_str(), static_cast<unsigned>(size->width),
                static_cast<unsigned>(size->height), kMaxImageSide, kMaxImageSide);
            return std::nullopt;
        }
        // Without an `admit` function every size within the limit goes on. Nothing is logged here,
        // as the callback gives its own reason.
        if (admit && !admit(static_cast<int>(size->width), static_cast<int>(size->height)))
            return std::nullopt;
    }
    // The header bytes are kept and the stream already stands just after them, so a 100-byte file
    // takes 32 bytes from here and reads 68 more.
    std::vector<std::uint8_t> bytes(header, header + headerLength);
    bytes.resize(static_cast<std::size_t>(length));
    const auto rest = static_cast<std::streamsize>(bytes.size() - headerLength);
    if (rest > 0 && !in.read(reinterpret_cast<char*>(bytes.data() + headerLength), rest)) {
        ENGINE_WARN("picture \"%s\" cannot be read", path.c_str());
        return std::nullopt;
    }
    std::string error;
    // The decoder applies the size limit again, which covers files whose header gave no size
    // above.
    auto image = loadPicture(bytes, &error);
    if (!image)
        ENGINE_WARN("picture \"%s\" is not a usable PNG or WebP (%s)", path.c_str(), error.c_str());
    return image;
}

bool savePng(const Image& image, const std::string& path, std::string* error) {
    std::string reason;
    // encodePngRgb reads width * height * 4 bytes without checking the buffer's length, so a
    // mismatch has to be caught here.
    if (image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        reason = "the picture for \"" + path + "\" is empty";
        removeOldFile(path, reason);
    } else if (const std::vector<std::uint8_t> png = encodePngRgb(image); png.empty()) {
        reason = "the picture for \"" + path + "\" could not be encoded";
        removeOldFile(path, reason);
    } else if (replaceFileAtomically(path, {reinterpret_cast<const char*>(png.data()), png.size()},
                                     reason, IfWriteFails::RemoveOldFile)) {
        // Traced only once the new file is in place; the failing branches all fall through to the
        // warning below with `reason` to report.
        trace("file", {{"op", std::string("write")},
                       {"path", pathForLog(path)},
                       {"bytes", static_cast<std::int64_t>(png.size())}});
        return true;
    }
    ENGINE_WARN("picture not saved: %s", reason.c_str());
    if (error) *error = reason;
    return false;
}

}  // namespace engine
