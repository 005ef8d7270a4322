// The zlib stream through libdeflate's one-shot compressor at level 1.
#include <libdeflate.h>

#include <memory>

#include "engine/render/zlib_stream.h"

namespace engine {

namespace {

constexpr int kLevel = 1;

struct CompressorDeleter {
    // The compressor comes from the library's own allocator, so it must go back through the
    // library; unique_ptr sees to that on every return.
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::size_t zlibBound(std::size_t bytes) {
    // With no compressor given, the bound holds for any level, so a buffer can be sized before a
    // compressor exists.
    return libdeflate_zlib_compress_bound(nullptr, bytes);
}

std::size_t deflateZlib(const std::uint8_t* in, std::size_t bytes, std::uint8_t* out) {
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(kLevel));
    if (!compressor) return 0;
    // Gives 0 when the stream does not fit the room stated here.
    return libdeflate_zlib_compress(compressor.get(), in, bytes, out, zlibBound(bytes));
}

std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t bytes) {
    return libdeflate_crc32(crc, data, bytes);
}

}  // namespace engine
