// Drawing helpers shared by every picture: colours, soft outlined shapes, canvases and files.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A colour, each channel 0 to 1.
struct Rgb {
    double r, g, b;
};

Rgb hsv(double hueDegrees, double saturation, double value);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb shade(Rgb c, double f);       // f < 1 darker, f > 1 lighter (towards white)
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Where the character model lands on screen: screen = offset + scale * model (reference units, y
// up).
struct View {
    double offsetX, offsetY;
    double scale;
};

// Draws `draw` in model coordinates (reference frame, y up) through `view`, then keeps the
// smallest canvas centred on the screen point (refX, refY) that holds everything drawn, so the
// picture lines up when the game centres it there.
Surface renderPart(View view, double refX, double refY, const std::function<void(cairo_t*)>& draw);

// A picture of a fixed size in pixels, drawn with y down from the top-left corner.
Surface renderFixed(int width, int height, const std::function<void(cairo_t*)>& draw);
// The same for a picture that covers every pixel, such as a room: it is written without an alpha
// channel, so the game knows from the file that it can draw it without blending.
Surface renderOpaque(int width, int height, const std::function<void(cairo_t*)>& draw);

// The rectangle of pixels that are not fully transparent; empty surfaces give a zero rectangle.
struct PixelBox {
    int x, y, width, height;
};
PixelBox contentBox(cairo_surface_t* surface);

// Paints the drawn part of `picture` scaled to fit the box (x, y, w, h), centred.
void paintFitted(cairo_t* cr, cairo_surface_t* picture, double x, double y, double w, double h);

bool writePng(cairo_surface_t* surface, const std::string& path);

// Paths.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees = 0);
// Heart whose point faces -y in the current coordinates (down on a y-down canvas).
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Fills the current path and strokes it with a thick, darker outline of the same hue.
void fillOutlined(cairo_t* cr, Rgb fill, double outline);
// Fills the current path with a soft top-lit gradient between y0 and y1, then outlines it.
void fillShaded(cairo_t* cr, Rgb fill, double outline, double y0, double y1);
// A small white gloss spot.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.7);

// Text centred on (cx, cy) in a y-down context, bold, with an outline.
void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  Rgb outline, double outlineWidth);

}  // namespace assetgen
