// WebP decoding into premultiplied RGBA8 through libwebp: the browser's copies of the pictures are
// WebP under their PNG names, a third the bytes of the PNGs the asset generator draws.
#include <webp/decode.h>

#include <algorithm>

#include "engine/render/image.h"

namespace engine {

namespace {

// A RIFF container whose form is WEBP; the size fields are libwebp's to check.
bool hasWebpSignature(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kRiff[4] = {'R', 'I', 'F', 'F'};
    static constexpr std::uint8_t kWebp[4] = {'W', 'E', 'B', 'P'};
    return bytes.size() >= 12 && std::equal(kRiff, kRiff + 4, bytes.begin()) &&
           std::equal(kWebp, kWebp + 4, bytes.begin() + 8);
}

}  // namespace

std::optional<PngSize> webpSize(std::span<const std::uint8_t> bytes) {
    if (!hasWebpSignature(bytes)) return std::nullopt;
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
        return std::nullopt;
    if (features.width <= 0 || features.height <= 0) return std::nullopt;
    return PngSize{static_cast<std::uint32_t>(features.width),
                   static_cast<std::uint32_t>(features.height)};
}

std::optional<Image> loadWebp(std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* what) -> std::optional<Image> {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!hasWebpSignature(bytes)) return fail("not a WebP");
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
        return fail("not a WebP");
    if (features.has_animation) return fail("an animated WebP");
    if (features.width <= 0 || features.height <= 0 || features.width > kMaxImageSide ||
        features.height > kMaxImageSide) {
        return fail("picture too large");
    }
    Image image;
    image.width = features.width;
    image.height = features.height;
    const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 4;
    image.pixels.resize(size);
    // Straight alpha out of libwebp, premultiplied by the same rounding as a PNG's, so a picture
    // gives the same texels whichever of the two files holds it.
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), image.pixels.data(), size,
                            image.width * 4)) {
        return fail("corrupt picture");
    }
    premultiplyDecoded(image);
    return image;
}

}  // namespace engine
