// Feeds arbitrary bytes to the picture decoders (PNG, or WebP by its signature): they must refuse
// bad data without crashing or leaking.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = engine::loadPicture(std::span<const std::uint8_t>(data, size), &error);
    if (image) {
        // A decoded picture must be exactly what it claims to be.
        if (image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4) {
            __builtin_trap();
        }
        for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
            const std::uint8_t a = image->pixels[i + 3];
            if (image->pixels[i] > a || image->pixels[i + 1] > a || image->pixels[i + 2] > a) {
                __builtin_trap();  // premultiplied colour never exceeds its alpha
            }
        }
    }
    return 0;
}
