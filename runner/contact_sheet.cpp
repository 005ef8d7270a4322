// Drawing the contact sheet with cairo: thumbnails scaled with filtering, labels in a plain font.
#include "runner/contact_sheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace runner {

namespace {

constexpr int kPadding = 10;             // pixels around and between cells
constexpr int kLabelHeight = 26;         // pixels under each thumbnail
constexpr double kFontSize = 15;         // pixels
constexpr double kSmallestFontSize = 9;  // pixels

// Our images are RGBA bytes; cairo's ARGB32 is a native-endian word. Both are premultiplied.
cairo_surface_t* toSurface(const engine::Image& image) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        const std::uint8_t* src =
            image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4;
        for (int x = 0; x < image.width; ++x, src += 4)
            row[x] = (std::uint32_t(src[3]) << 24) | (std::uint32_t(src[0]) << 16) |
                     (std::uint32_t(src[1]) << 8) | src[2];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

engine::Image fromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    engine::Image image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* dst = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x, dst += 4) {
            std::uint32_t p = row[x];
            dst[0] = (p >> 16) & 0xFF;
            dst[1] = (p >> 8) & 0xFF;
            dst[2] = p & 0xFF;
            dst[3] = p >> 24;
        }
    }
    return image;
}

}  // namespace

engine::Image makeContactSheet(const std::vector<LabelledShot>& shots, int columns,
                               int thumbWidth) {
    return makeContactSheet(
        shots.size(), [&](std::size_t i) { return shots[i]; }, columns, thumbWidth);
}

engine::Image makeContactSheet(std::size_t count, const ShotSource& source, int columns,
                               int thumbWidth) {
    if (count == 0 || columns <= 0 || thumbWidth <= 0) return {};
    // Cells share the shape of the first real shot; the demo's shots all have the screen's shape.
    // That one is kept for its own cell; every other shot is fetched when its cell is drawn.
    double aspect = 4.0 / 3.0;
    std::size_t first = 0;
    LabelledShot firstShot;
    for (; first < count; ++first) {
        firstShot = source(first);
        if (!firstShot.image.empty()) {
            aspect = double(firstShot.image.height) / firstShot.image.width;
            break;
        }
    }
    int thumbHeight = std::max(1, int(thumbWidth * aspect + 0.5));
    int cols = std::min<int>(columns, int(count));
    int rows = int((count + cols - 1) / cols);
    int cellW = thumbWidth + kPadding, cellH = thumbHeight + kLabelHeight + kPadding;
    int width = kPadding + cols * cellW, height = kPadding + rows * cellH;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.96, 0.94, 0.98);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontSize);

    for (std::size_t i = 0; i < count; ++i) {
        int x = kPadding + int(i % cols) * cellW, y = kPadding + int(i / cols) * cellH;
        const LabelledShot shot = i == first ? std::move(firstShot) : source(i);
        const engine::Image& image = shot.image;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, thumbWidth, thumbHeight);
        cairo_clip(cr);
        if (image.empty()) {
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_paint(cr);
        } else {
            cairo_surface_t* picture = toSurface(image);
            cairo_translate(cr, x, y);
            cairo_scale(cr, double(thumbWidth) / image.width, double(thumbHeight) / image.height);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_surface_destroy(picture);
        }
        cairo_restore(cr);

        cairo_save(cr);
        cairo_rectangle(cr, x, y + thumbHeight, thumbWidth, kLabelHeight);
        cairo_clip(cr);
        std::string label = std::to_string(i + 1) + "  " + shot.label;
        // A long label gets a smaller font, down to a size still read at a glance, so that
        // showcase_background_3 and showcase_background_4 stay told apart.
        cairo_text_extents_t extents;
        cairo_set_font_size(cr, kFontSize);
        cairo_text_extents(cr, label.c_str(), &extents);
        if (extents.x_advance > thumbWidth - 4)
            cairo_set_font_size(
                cr, std::max(kSmallestFontSize, kFontSize * (thumbWidth - 4) / extents.x_advance));
        cairo_set_source_rgb(cr, 0.2, 0.12, 0.3);
        cairo_move_to(cr, x + 2, y + thumbHeight + kLabelHeight - 8);
        cairo_show_text(cr, label.c_str());
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    engine::Image result = fromSurface(sheet);
    cairo_surface_destroy(sheet);
    // Nothing else in the program draws text: the font caches go back now rather than linger
    // to the end of the process, where a leak check would count them.
    cairo_debug_reset_static_data();
    FcFini();
    return result;
}

}  // namespace runner
