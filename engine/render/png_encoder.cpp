// A small PNG writer: signature, IHDR, one IDAT of band-wise deflated rows, IEND.
#include "engine/render/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace engine {

namespace {

// Below this many bytes of rows one band is quicker than starting threads.
constexpr std::size_t kBytesPerBand = 256 * 1024;
constexpr unsigned kMaxBands = 8;

void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t bytes[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16),
                                   std::uint8_t(v >> 8), std::uint8_t(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t length) {
    putBigEndian32(out, static_cast<std::uint32_t>(length));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length) out.insert(out.end(), data, data + length);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(4 + length));
    putBigEndian32(out, static_cast<std::uint32_t>(crc));
}

struct Band {
    const Image* image = nullptr;
    std::size_t firstRow = 0, rowCount = 0;
    std::uint8_t* in = nullptr;  // the band's rows, filled by the band itself
    std::size_t length = 0;
    bool last = false;
    std::vector<std::uint8_t> out;
    uLong adler = 1;
    bool ok = false;
};

// Raw deflate of one band. Every band but the last ends with a full flush, which closes it on a
// byte boundary with a fresh dictionary, so the bands can simply be laid end to end.
void deflateBand(Band& band) {
    // Each row: filter type 0 (none), then the colour. The screen is opaque over black, so the
    // premultiplied colour is the colour to keep.
    const std::size_t width = static_cast<std::size_t>(band.image->width);
    std::uint8_t* out = band.in;
    for (std::size_t y = band.firstRow; y < band.firstRow + band.rowCount; ++y) {
        const std::uint8_t* in = &band.image->pixels[y * width * 4];
        *out++ = 0;
        for (std::size_t x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    band.adler = adler32(1L, band.in, static_cast<uInt>(band.length));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.out.resize(deflateBound(&z, band.length) + 16);
    z.next_in = const_cast<Bytef*>(band.in);
    z.avail_in = static_cast<uInt>(band.length);
    z.next_out = band.out.data();
    z.avail_out = static_cast<uInt>(band.out.size());
    const int rc = deflate(&z, band.last ? Z_FINISH : Z_FULL_FLUSH);
    band.ok = band.last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
    band.out.resize(band.out.size() - z.avail_out);
    deflateEnd(&z);
}

}  // namespace

std::vector<std::uint8_t> encodePngRgb(const Image& image) {
    if (image.empty()) return {};
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t height = static_cast<std::size_t>(image.height);
    const std::size_t stride = 1 + width * 3;

    std::vector<std::uint8_t> rows(stride * height);

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::max<std::size_t>(1, rows.size() / kBytesPerBand);
    const std::size_t bandCount = std::min<std::size_t>({wanted, cores, kMaxBands, height});
    std::vector<Band> bands(bandCount);
    const std::size_t rowsPerBand = (height + bandCount - 1) / bandCount;
    for (std::size_t i = 0, y = 0; i < bandCount; ++i, y += rowsPerBand) {
        const std::size_t end = std::min(height, y + rowsPerBand);
        bands[i].image = &image;
        bands[i].firstRow = y;
        bands[i].rowCount = end - y;
        bands[i].in = &rows[y * stride];
        bands[i].length = (end - y) * stride;
        bands[i].last = i + 1 == bandCount;
    }
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < bandCount; ++i)
        helpers.emplace_back(deflateBand, std::ref(bands[i]));
    deflateBand(bands[0]);
    for (std::thread& t : helpers) t.join();

    std::vector<std::uint8_t> zlibStream = {0x78, 0x01};  // deflate, 32 KiB window, fastest
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok) return {};
        zlibStream.insert(zlibStream.end(), band.out.begin(), band.out.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    putBigEndian32(zlibStream, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    // 8 bits, truecolour, deflate, no filter set, no interlace.
    const std::uint8_t rest[5] = {8, 2, 0, 0, 0};
    header.insert(header.end(), rest, rest + 5);
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", zlibStream.data(), zlibStream.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace engine
