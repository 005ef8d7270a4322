// A buffer deflated into one zlib stream on the calling thread, and the CRC-32 of PNG's chunks.
// Each build compiles one library behind it: isa-l natively, whose hand-written code for x86-64
// and arm64 deflates a photo about three times as fast as libdeflate; libdeflate in the browser,
// where isa-l's C-only build does not link to WebAssembly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The most bytes deflateZlib can write for `bytes` of input.
std::size_t zlibBound(std::size_t bytes);

// `bytes` of `in` at the library's fastest level into `out`, which holds zlibBound(bytes). The
// stream's length; 0 when it failed.
std::size_t deflateZlib(const std::uint8_t* in, std::size_t bytes, std::uint8_t* out);

// The CRC-32 that PNG and gzip use, of `bytes` of `data`, carried on from `crc` (0 to start).
std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t bytes);

}  // namespace engine
