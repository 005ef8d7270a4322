// The site's icons, drawn from the character model: its face, horn and hair on the page's lilac.
#include "icons.h"

#include <sys/stat.h>

#include <cstdio>

#include "model.h"

namespace assetgen {

namespace {

// How an icon's background meets its edge: a rounded card for the browser's own icons, the
// whole square where the system cuts its own shape (maskable, the home screen of a phone).
enum class Edge { Card, FullSquare, None };

struct Icon {
    const char* name;
    int size;     // pixels along a side
    double face;  // the face's share of the side; a maskable icon keeps it in the middle 80%
    Edge edge;
};

constexpr Icon kIcons[] = {
    {"icon-192.png", 192, 0.9, Edge::Card},
    {"icon-512.png", 512, 0.9, Edge::Card},
    {"icon-maskable-512.png", 512, 0.68, Edge::FullSquare},
    {"apple-touch-icon.png", 180, 0.84, Edge::FullSquare},
    {"favicon-32.png", 32, 1.08, Edge::None},
};

// The page's background colour (page.css, the manifest's theme) and a lighter middle.
constexpr Rgb kLilac{0xcd / 255.0, 0xbb / 255.0, 0xec / 255.0};

// The part of the model the face fills: the head with its ears and horn (model units, y up).
constexpr Point kFaceMiddle{258, 742};
constexpr double kFaceHalf = 190;

void background(cairo_t* cr, int size, Edge edge) {
    if (edge == Edge::None) return;
    if (edge == Edge::Card)
        roundedRectPath(cr, 0, 0, size, size, size * 0.22);
    else
        cairo_rectangle(cr, 0, 0, size, size);
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(size * 0.5, size * 0.42, 0, size * 0.5, size * 0.5, size * 0.7);
    const Rgb middle = shade(kLilac, 1.45);
    cairo_pattern_add_color_stop_rgb(glow, 0, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, kLilac.r, kLilac.g, kLilac.b);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    // Everything after stays inside the card.
    cairo_clip(cr);
}

void face(cairo_t* cr, int size, double share) {
    const double scale = size * share / (2 * kFaceHalf);
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -kFaceMiddle.x, -kFaceMiddle.y);
    drawEars(cr);
    drawBody(cr);
    drawBlush(cr, 1);
    drawEyeWhites(cr);
    drawIrises(cr, 1);
    drawEyelashes(cr, 1);
    drawHair(cr, 13);
    drawHorn(cr, 1);
}

}  // namespace

bool writeIcons(const std::string& dir, std::string& error) {
    mkdir(dir.c_str(), 0755);
    for (const Icon& icon : kIcons) {
        Surface s = renderFixed(icon.size, icon.size, [&icon](cairo_t* cr) {
            background(cr, icon.size, icon.edge);
            face(cr, icon.size, icon.face);
        });
        const std::string path = dir + "/" + icon.name;
        const std::string temp = path + ".part";
        if (!writePng(s.get(), temp) || std::rename(temp.c_str(), path.c_str()) != 0) {
            std::remove(temp.c_str());
            error = path + ": cannot be written";
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
