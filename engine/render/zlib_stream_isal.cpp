// The zlib stream through isa-l's one-shot deflate at level 1.
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <cstdint>
#include <memory>
#include <new>

#include "engine/render/zlib_stream.h"

namespace engine {

namespace {

// On the photo, level 1 is over twenty times as fast as libspng's defaults for a file about a
// seventh larger. Level 2 makes it half a percent smaller; level 3 takes five times as long and
// makes it no smaller.
constexpr int kLevel = 1;
constexpr std::uint32_t kLevelBufferBytes = ISAL_DEF_LVL1_DEFAULT;

}  // namespace

// Rows that do not shrink are stored: five bytes of header a block of 64 KiB, the zlib wrapper,
// and the deflate header isa-l may write before it finds that out.
std::size_t zlibBound(std::size_t bytes) {
    return bytes + bytes / 16 + ISAL_DEF_MAX_HDR_SIZE + 64;
}

std::size_t deflateZlib(const std::uint8_t* in, std::size_t bytes, std::uint8_t* out) {
    const std::size_t room = zlibBound(bytes);
    if (room > UINT32_MAX) return 0;
    // The stream's state and the level's hash tables are larger than a thread's stack should
    // carry; isa-l sets both up, so neither is cleared.
    const std::unique_ptr<isal_zstream> stream(new (std::nothrow) isal_zstream);
    const std::unique_ptr<std::uint8_t[]> levelBuffer(new (std::nothrow)
                                                          std::uint8_t[kLevelBufferBytes]);
    if (!stream || !levelBuffer) return 0;
    isal_deflate_stateless_init(stream.get());
    stream->level = kLevel;
    stream->level_buf = levelBuffer.get();
    stream->level_buf_size = kLevelBufferBytes;
    stream->gzip_flag = IGZIP_ZLIB;
    stream->end_of_stream = 1;
    stream->flush = NO_FLUSH;
    stream->next_in = const_cast<std::uint8_t*>(in);  // isa-l's type; it only reads
    stream->avail_in = static_cast<std::uint32_t>(bytes);
    stream->next_out = out;
    stream->avail_out = static_cast<std::uint32_t>(room);
    if (isal_deflate_stateless(stream.get()) != COMP_OK) return 0;
    return stream->total_out;
}

std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t bytes) {
    return crc32_gzip_refl(crc, data, bytes);
}

}  // namespace engine
