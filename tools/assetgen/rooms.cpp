// The backgrounds: the title sky, the make-up room, the dress-up room and the four showcases.
#include <cmath>
#include <tuple>

#include "pictures.h"

namespace assetgen {

namespace {

// Paints the full-screen 768 by 1024 backdrops with cairo, y running down. Each maker hands
// renderOpaque a lambda that paints from back to front, so whatever is drawn later hides what lies
// under it; the order of the blocks is part of the picture. The helpers share the canvas size and
// the one cairo context. They gather shapes into the current path, then set a colour and fill or
// stroke, which empties the path for the next shape. Scattered details come from fixed arithmetic
// or fixed seeds, so a backdrop looks the same on every run.
constexpr int kW = 768, kH = 1024;

// Fills the full-width band from y0 to y1. The gradient line uses the same two heights, so `top`
// falls exactly on the upper edge and `bottom` on the lower one, and bands stacked edge to edge
// meet at known colours.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, kW, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the one from the
    // create call.
    cairo_pattern_destroy(p);
}

// Gathers four circles, placed in units of `s`, and fills them once, so the translucent white is
// not laid twice where they overlap. With x 120, y 160 and s 50 the second circle is centred on
// (165, 170) with radius 37.5.
void cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.9) {
    for (const auto& [dx, dy, r] :
         {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.2, 0.75}, {-0.9, 0.25, 0.7}, {0.4, -0.45, 0.7}}) {
        ellipsePath(cr, x + dx * s, y + dy * s, r * s, r * s);
    }
    setColor(cr, {1, 1, 1}, alpha);
    cairo_fill(cr);
}

// Scatters stars with a small generator stepped once for x and once for y, so one seed gives one
// fixed pattern. y1 must exceed y0 by at least 1, because the difference is the divisor of a
// remainder.
void sparkles(cairo_t* cr, int count, double y0, double y1, Rgb c, unsigned seed) {
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so they are shifted out before
        // the remainder is taken.
        const double x = (seed >> 8) % kW;
        seed = seed * 1103515245u + 12345u;
        const double y = y0 + (seed >> 8) % static_cast<unsigned>(y1 - y0);
        // The size cycles through 7, 10 and 13 as i grows.
        starPath(cr, x, y, 7 + i % 3 * 3, 2.5, 4);
    }
    setColor(cr, c, 0.85);
    cairo_fill(cr);
}

// Strokes six half circles from the outside in. Each radius is one `band` smaller and the line is
// one `band` wide, so the rings touch without overlapping: r 520 and band 34 give radii 520, 486
// and so on to 350.
void rainbow(cairo_t* cr, double cx, double cy, double r, double band, double alpha) {
    for (int i = 0; i < 6; ++i) {
        const Rgb c = hsv(i * 50, 0.55, 1);
        // cairo_arc would draw a line from any current point left over to the start of the arc.
        cairo_new_path(cr);
        // With y running down, the angles from pi to 2 pi trace the upper half of the circle.
        cairo_arc(cr, cx, cy, r - i * band, M_PI, 2 * M_PI);
        setColor(cr, c, alpha);
        cairo_set_line_width(cr, band);
        cairo_stroke(cr);
    }
}

// Floor boards and a wall with wallpaper stripes.
void room(cairo_t* cr, Rgb wall, Rgb stripe, Rgb floor, double floorY) {
    verticalGradient(cr, 0, floorY, shade(wall, 1.1), wall);
    for (int x = 0; x < kW; x += 64) {
        cairo_rectangle(cr, x, 0, 26, floorY);
    }
    setColor(cr, stripe, 0.35);
    cairo_fill(cr);
    verticalGradient(cr, floorY, kH, floor, shade(floor, 0.85));
    // Board lines start 40 below the wall and repeat every 60: a floor at 760 gets lines at 800,
    // 860, 920 and 980.
    for (int y = floorY + 40; y < kH; y += 60) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
    }
    setColor(cr, shade(floor, 0.75), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The skirting board straddles the seam, from 14 above floorY to 4 below, and comes last so
    // that it covers the ends of the stripes.
    cairo_rectangle(cr, 0, floorY - 14, kW, 18);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

Surface makeTitleBackground(int) {
    return renderOpaque(kW, kH, [](cairo_t* cr) {
        verticalGradient(cr, 0, kH, {0.62, 0.8, 1.0}, {1.0, 0.82, 0.92});
        // The outer ring spans x -136 to 904, so the picture's edges cut the bow off on both
        // sides.
        rainbow(cr, 384, 720, 520, 34, 0.5);
        cloud(cr, 120, 160, 50);
        cloud(cr, 640, 110, 60);
        cloud(cr, 560, 430, 40, 0.7);
        sparkles(cr, 30, 0, 700, {1, 1, 1}, 7);
        // Rolling hills.
        cairo_move_to(cr, 0, 820);
        // The curve is the ridge; the lines down the right side and along the bottom close it into
        // a solid shape.
        cairo_curve_to(cr, 200, 700, 420, 760, 768, 740);
        cairo_line_to(cr, 768, kH);
        cairo_line_to(cr, 0, kH);
        cairo_close_path(cr);
        setColor(cr, {0.6, 0.9, 0.6});
        cairo_fill(cr);
        // The nearer hill comes second, so it covers the foot of the one behind.
        cairo_move_to(cr, 0, 900);
        cairo_curve_to(cr, 300, 820, 500, 900, 768, 860);
        cairo_line_to(cr, 768, kH);
        cairo_line_to(cr, 0, kH);
        cairo_close_path(cr);
        setColor(cr, {0.45, 0.82, 0.5});
        cairo_fill(cr);
        // Flowers run from x 30 to 745 in three repeating rows at y 930, 955 and 980. The hue
        // passes 360 from i = 7, so hsv has to accept such values.
        for (int i = 0; i < 14; ++i) {
            const double x = 30 + i * 55, y = 930 + (i % 3) * 25;
            ellipsePath(cr, x, y, 8, 8);
            setColor(cr, hsv(i * 60, 0.5, 1));
            cairo_fill(cr);
        }
    });
}

Surface makeMakeupBackground(int) {
    return renderOpaque(kW, kH, [](cairo_t* cr) {
        room(cr, {1.0, 0.86, 0.92}, {1.0, 1.0, 1.0}, {0.93, 0.75, 0.62}, 880);
        // A big round mirror behind the head, framed with bulbs.
        ellipsePath(cr, 360, 360, 250, 280);
        setColor(cr, {0.85, 0.55, 0.75});
        cairo_fill(cr);
        // The glass is 24 smaller than the disc under it in both radii, and the rim left showing
        // is the frame.
        ellipsePath(cr, 360, 360, 226, 256);
        cairo_pattern_t* p = cairo_pattern_create_linear(150, 100, 560, 620);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.88, 0.96, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.72, 0.85, 0.98);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (int i = 0; i < 14; ++i) {
            // Spaces the bulbs evenly round an ellipse that runs inside the frame's rim; the first
            // sits at (600, 360).
            const double a = 2 * M_PI * i / 14;
            ellipsePath(cr, 360 + 240 * std::cos(a), 360 + 270 * std::sin(a), 12, 12);
            setColor(cr, {1.0, 0.97, 0.7});
            cairo_fill(cr);
        }
        cairo_move_to(cr, 230, 200);
        cairo_line_to(cr, 300, 140);
        cairo_move_to(cr, 240, 250);
        cairo_line_to(cr, 340, 160);
        setColor(cr, {1, 1, 1}, 0.6);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        sparkles(cr, 16, 20, 800, {1, 1, 1}, 3);
    });
}

Surface makeDressupBackground(int) {
    return renderOpaque(kW, kH, [](cairo_t* cr) {
        room(cr, {0.85, 0.88, 1.0}, {1.0, 0.8, 0.9}, {0.95, 0.8, 0.65}, 760);
        // A window with curtains, top left, and a wardrobe at the right.
        roundedRectPath(cr, 60, 90, 260, 300, 120);
        setColor(cr, {0.98, 0.98, 1});
        cairo_fill(cr);
        // The pane is inset by 16 on each side, which leaves the white window frame visible.
        roundedRectPath(cr, 76, 106, 228, 268, 106);
        setColor(cr, {0.62, 0.82, 1.0});
        cairo_fill(cr);
        cloud(cr, 190, 250, 30);
        // Both curtains use one outline shifted by x: a wavy edge on the right and a straight edge
        // at x - 10.
        for (const double x : {40.0, 300.0}) {
            cairo_move_to(cr, x, 70);
            cairo_curve_to(cr, x + 60, 200, x - 20, 330, x + 40, 430);
            cairo_line_to(cr, x - 10, 430);
            cairo_line_to(cr, x - 10, 70);
            cairo_close_path(cr);
            setColor(cr, {1.0, 0.6, 0.75});
            cairo_fill(cr);
        }
        roundedRectPath(cr, 470, 180, 250, 560, 20);
        setColor(cr, {1.0, 0.8, 0.9});
        // Keeps the path, so the stroke below outlines the same rectangle.
        cairo_fill_preserve(cr);
        setColor(cr, {0.8, 0.5, 0.7});
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // The gap between the doors is at the middle of the wardrobe, 470 + 250 / 2, and is
        // stroked with the colour and width still set from the outline.
        cairo_move_to(cr, 595, 190);
        cairo_line_to(cr, 595, 730);
        cairo_stroke(cr);
        for (const double x : {575.0, 615.0}) {
            ellipsePath(cr, x, 460, 9, 9);
            setColor(cr, {1, 0.85, 0.4});
            cairo_fill(cr);
        }
        // A round rug for the character to stand on.
        ellipsePath(cr, 400, 830, 300, 70);
        setColor(cr, {0.75, 0.55, 0.95});
        cairo_fill(cr);
        ellipsePath(cr, 400, 830, 250, 52);
        setColor(cr, {0.9, 0.75, 1.0});
        cairo_fill(cr);
    });
}

// Picks the scene by number; 1 to 3 have their own case, and any other value, 0 included, gives
// the night sky.
Surface makeShowBackground(int n) {
    return renderOpaque(kW, kH, [n](cairo_t* cr) {
        switch (n) {
            case 1:  // a stage with curtains and spotlights
                verticalGradient(cr, 0, kH, {0.45, 0.15, 0.45}, {0.2, 0.05, 0.25});
                for (const double x : {200.0, 568.0}) {
                    cairo_move_to(cr, x - 40, 0);
                    cairo_line_to(cr, x + 40, 0);
                    // Each beam widens from 80 at the top to 380 at y 900. The stage floor is
                    // painted afterwards and hides the part below 800.
                    cairo_line_to(cr, x + 190, 900);
                    cairo_line_to(cr, x - 190, 900);
                    cairo_close_path(cr);
                    setColor(cr, {1, 1, 0.8}, 0.18);
                    cairo_fill(cr);
                }
                cairo_rectangle(cr, 0, 800, kW, 224);
                setColor(cr, {0.8, 0.45, 0.3});
                cairo_fill(cr);
                for (const double x : {0.0, 668.0}) {
                    cairo_rectangle(cr, x, 0, 100, 820);
                    setColor(cr, {0.85, 0.1, 0.3});
                    cairo_fill(cr);
                }
                sparkles(cr, 40, 0, 760, {1, 0.95, 0.6}, 11);
                break;
            case 2:  // a flower garden
                verticalGradient(cr, 0, 700, {0.55, 0.85, 1.0}, {0.85, 0.95, 1.0});
                cloud(cr, 160, 140, 50);
                cloud(cr, 600, 220, 40);
                verticalGradient(cr, 700, kH, {0.55, 0.88, 0.5}, {0.35, 0.7, 0.35});
                for (int i = 0; i < 40; ++i) {
                    // Multiplying by a fixed step and wrapping scatters the flowers without a
                    // generator: i = 8 lands on x 776 % 768 = 8 and y 730 + 424 % 280 = 874. y
                    // stays between 730 and 1009.
                    const double x = (i * 97) % kW, y = 730 + (i * 53) % 280;
                    for (int k = 0; k < 5; ++k) {
                        const double a = 2 * M_PI * k / 5;
                        ellipsePath(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 8, 8);
                    }
                    setColor(cr, hsv(i * 47, 0.6, 1));
                    cairo_fill(cr);
                    // The centre goes on after the petals, covering the place where they meet.
                    ellipsePath(cr, x, y, 5, 5);
                    setColor(cr, {1, 0.9, 0.3});
                    cairo_fill(cr);
                }
                break;
            case 3:  // sunset over the sea
                verticalGradient(cr, 0, 640, {1.0, 0.55, 0.55}, {1.0, 0.85, 0.5});
                // The sun is centred on the horizon at 640; the sea painted next hides its lower
                // half.
                ellipsePath(cr, 384, 640, 120, 120);
                setColor(cr, {1, 0.95, 0.6});
                cairo_fill(cr);
                verticalGradient(cr, 640, 800, {0.35, 0.6, 0.9}, {0.3, 0.5, 0.85});
                verticalGradient(cr, 800, kH, {1.0, 0.9, 0.7}, {0.95, 0.8, 0.6});
                for (int y = 660; y < 800; y += 30) {
                    cairo_move_to(cr, 250, y);
                    cairo_line_to(cr, 520, y);
                }
                setColor(cr, {1, 1, 0.8}, 0.5);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                break;
            default:  // a starry night with a moon
                verticalGradient(cr, 0, kH, {0.1, 0.1, 0.35}, {0.35, 0.2, 0.55});
                sparkles(cr, 70, 0, 800, {1, 1, 0.85}, 5);
                ellipsePath(cr, 600, 160, 80, 80);
                setColor(cr, {1, 0.97, 0.8});
                cairo_fill(cr);
                // A second disc, close to the sky's colour and shifted right and up, bites into
                // the moon and leaves a crescent at the lower left. Its colour has to follow the
                // gradient above if that changes.
                ellipsePath(cr, 635, 135, 70, 70);
                setColor(cr, {0.12, 0.1, 0.37});
                cairo_fill(cr);
                cairo_move_to(cr, 0, 860);
                cairo_curve_to(cr, 250, 780, 500, 860, 768, 800);
                cairo_line_to(cr, 768, kH);
                cairo_line_to(cr, 0, kH);
                cairo_close_path(cr);
                setColor(cr, {0.25, 0.2, 0.45});
                cairo_fill(cr);
                break;
        }
    });
}

}  // namespace assetgen
