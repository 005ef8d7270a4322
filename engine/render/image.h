// Decoded pictures in memory, PNG and WebP decoding, and PNG saving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// RGBA8 with the colour premultiplied by alpha, rows top to bottom, 4 bytes a pixel.
struct Image {
    int width = 0;                     // pixels
    int height = 0;                    // pixels
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    // Every alpha is 255, as the decoder found it; pictures made in code leave it false, which
    // only costs them blending.
    bool opaque = false;

    bool empty() const { return width <= 0 || height <= 0; }
    Color4B pixel(int x, int y) const;  // x from the left, y from the top
};

// Swaps the red and blue channels of `bytes` bytes of four-channel 8-bit pixels from `from` into
// `to`, which may be `from` itself: GL can take textures and hand framebuffers over blue first.
void swapRedAndBlue(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes);

// Pictures larger than this on either side are refused rather than decoded.
inline constexpr int kMaxImageSide = 8192;  // pixels

// A picture's size as its file's header gives it, before anything is decoded.
struct PngSize {
    std::uint32_t width, height;  // pixels
};
// The size from the first 24 bytes of a PNG; nothing when they are not a PNG's start.
std::optional<PngSize> pngSize(std::span<const std::uint8_t> bytes);

// The size from the first 30 bytes of a WebP; nothing when they are not a WebP's start.
std::optional<PngSize> webpSize(std::span<const std::uint8_t> bytes);
// The size from the start of either kind of file (up to kPictureHeaderBytes are enough).
std::optional<PngSize> pictureSize(std::span<const std::uint8_t> bytes);
inline constexpr std::size_t kPictureHeaderBytes = 32;

// Decodes a PNG into premultiplied RGBA8; nothing (and the reason in `error`) for bad data.
std::optional<Image> loadPng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Decodes a still WebP, lossless or not, into premultiplied RGBA8, as loadPng does a PNG.
std::optional<Image> loadWebp(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Decodes a PNG or a WebP, told apart by their signatures, not by any file name: the browser's
// asset folder holds WebP pictures under the PNG names the game asks for.
std::optional<Image> loadPicture(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Premultiplies freshly decoded straight-alpha pixels in place and sets `opaque` from them.
void premultiplyDecoded(Image& image);
// Whether to go on with a picture of this size, asked before it is decoded; says why when not.
using AdmitPicture = std::function<bool(int width, int height)>;

// Reads and decodes a PNG or WebP file; nothing and one log line naming it when it cannot. The
// size comes from the file's header first: a picture over kMaxImageSide on a side, or one `admit`
// turns down, is refused before the rest of the file is read.
std::optional<Image> loadPictureFile(const std::string& path, const AdmitPicture& admit = {});
// The same, by the name the readers of the game's own PNGs (shots, the photo) know it by.
inline std::optional<Image> loadPngFile(const std::string& path, const AdmitPicture& admit = {}) {
    return loadPictureFile(path, admit);
}

// Writes the picture as an 8-bit RGB PNG (the alpha channel dropped: the colour is over black),
// whole and synced to the disk; a successful save emits a "file" trace. False, one log line and
// the reason in `error` when it cannot be made or written; no older picture then stays at `path`.
bool savePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
