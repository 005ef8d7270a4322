// Drawing helpers: colours, shapes with soft outlines, part canvases and PNG files.
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Room around the visible frame for parts that reach past it (the title character slides in).
constexpr int kMargin = 320;
// The frame in reference units. With the margin on both sides, the scratch canvas in renderPart is
// 1408 by 1664 pixels, and anything drawn beyond it is cut off.
constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 1024;

}  // namespace

// Hue may be any finite angle. The inner fmod can leave a negative remainder, so a turn is added
// and the result wrapped again: -30 becomes 330, then 5.5, which is sector 5 and halfway through
// it. Saturation and value are not clamped.
Rgb hsv(double h, double s, double v) {
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const int i = static_cast<int>(h);
    // Here p is the lowest channel, q falls and t rises across the sector. For hsv(90, 1, 1), h is
    // 1.5, so i = 1, f = 0.5 and q = 0.5, giving {0.5, 1, 0}.
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Darkening multiplies, which keeps the hue; lightening mixes towards white by f - 1, so 2 and
// above give pure white. A channel of 0.4 with f = 1.25 becomes 0.4 + 0.6 * 0.25 = 0.55.
Rgb shade(Rgb c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f};
    return mix(c, {1, 1, 1}, std::min(1.0, f - 1));
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Surface renderPart(View view, double refX, double refY, const std::function<void(cairo_t*)>& draw) {
    const int w = kFrameWidth + 2 * kMargin, h = kFrameHeight + 2 * kMargin;
    Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(scratch.get());
    // Model y points up while the canvas counts down, hence the subtracted offset and the negative
    // y scale. A model point lands at y = 1344 - offsetY - scale * y. Line widths set inside
    // `draw` grow with view.scale too.
    cairo_translate(cr, kMargin + view.offsetX, kFrameHeight + kMargin - view.offsetY);
    cairo_scale(cr, view.scale, -view.scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scratch.get());

    const PixelBox box = contentBox(scratch.get());
    const double rx = kMargin + refX, ry = kFrameHeight + kMargin - refY;
    // If nothing was drawn, these stay at 1 and the result is a transparent 2 by 2 picture.
    int halfW = 1, halfH = 1;
    if (box.width > 0) {
        // The farther edge decides the half size, so the reference point stays in the middle. With
        // rx = 700 and a box from 650 to 730, the distances are 50 and 30, so halfW is 51 and the
        // canvas 102 wide; the extra pixel leaves a clear border.
        halfW = static_cast<int>(std::ceil(std::max(rx - box.x, box.x + box.width - rx))) + 1;
        halfH = static_cast<int>(std::ceil(std::max(ry - box.y, box.y + box.height - ry))) + 1;
    }
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * halfW, 2 * halfH));
    cairo_t* oc = cairo_create(out.get());
    // Shifts the scratch so that (rx, ry) falls on the new centre: in the example above by -649,
    // which puts the box's left edge at column 1.
    cairo_set_source_surface(oc, scratch.get(), halfW - rx, halfH - ry);
    cairo_paint(oc);
    cairo_destroy(oc);
    cairo_surface_flush(out.get());
    return out;
}

namespace {

Surface renderCanvas(cairo_format_t format, int width, int height,
                     const std::function<void(cairo_t*)>& draw) {
    Surface out(cairo_image_surface_create(format, width, height));
    cairo_t* cr = cairo_create(out.get());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace

Surface renderFixed(int width, int height, const std::function<void(cairo_t*)>& draw) {
    return renderCanvas(CAIRO_FORMAT_ARGB32, width, height, draw);
}

Surface renderOpaque(int width, int height, const std::function<void(cairo_t*)>& draw) {
    // This format has no alpha, and a new surface starts as zeros, so a pixel that `draw` leaves
    // out ends up black.
    return renderCanvas(CAIRO_FORMAT_RGB24, width, height, draw);
}

// Expects an ARGB32 surface, because it takes the top byte of each pixel as alpha. Even the
// faintest antialiased edge pixel counts as content.
PixelBox contentBox(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed 4 * w, so the row is found on the byte pointer
        // before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    // Both ends are inclusive, hence the + 1: columns 10 to 14 are 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void paintFitted(cairo_t* cr, cairo_surface_t* picture, double x, double y, double w, double h) {
    const PixelBox box = contentBox(picture);
    if (box.width == 0) return;
    // The smaller ratio keeps the proportions and fits both sides. Content of 200 by 100 in a box
    // of 100 by 100 gets s = 0.5 and is drawn 100 by 50, 25 below the top. The early return above
    // keeps zero out of these divisions.
    const double s = std::min(w / box.width, h / box.height);
    cairo_save(cr);
    cairo_translate(cr, x + (w - box.width * s) / 2, y + (h - box.height * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, picture, -box.x, -box.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The path is built under a scaled matrix, but restoring the matrix does not undo the path, so a
// later stroke has an even width all round. Neither radius may be zero, since cairo rejects such a
// scale.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Outer and inner corners alternate every 180 / points degrees. Without a turn the first
        // outer corner faces +y, which is down on a y-down canvas.
        const double a = (turnDegrees + 90) * M_PI / 180 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The point is at cy - 0.9 * s and the notch at cy + 0.45 * s, so a negative s turns the heart
// over.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - 0.9 * s);
    cairo_curve_to(cr, cx - 0.2 * s, cy - 0.55 * s, cx - 1.0 * s, cy - 0.25 * s, cx - 1.0 * s,
                   cy + 0.25 * s);
    cairo_curve_to(cr, cx - 1.0 * s, cy + 0.75 * s, cx - 0.25 * s, cy + 0.95 * s, cx,
                   cy + 0.45 * s);
    cairo_curve_to(cr, cx + 0.25 * s, cy + 0.95 * s, cx + 1.0 * s, cy + 0.75 * s, cx + 1.0 * s,
                   cy + 0.25 * s);
    cairo_curve_to(cr, cx + 1.0 * s, cy - 0.25 * s, cx + 0.2 * s, cy - 0.55 * s, cx, cy - 0.9 * s);
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outline) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        setColor(cr, shade(fill, 0.55));
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        // Both branches leave the path empty; otherwise this shape would be filled again with the
        // next one.
        cairo_new_path(cr);
    }
}

// y0 is the light end, so pass the upper edge there: the larger y when y points up. Beyond y0 and
// y1 the end colours simply continue.
void fillShaded(cairo_t* cr, Rgb fill, double outline, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb light = shade(fill, 1.25), dark = shade(fill, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (outline > 0) {
        setColor(cr, shade(fill, 0.5));
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  Rgb outline, double outlineWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink, not the advance width. With a width of 40, an x_bearing of 2 and cx
    // = 100, the pen starts at 78 and the ink runs from 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    // The stroke comes first and the fill then covers its inner half, so about half of
    // outlineWidth shows outside the letters.
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
