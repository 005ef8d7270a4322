// The character's body and face, drawn in model coordinates (dress-up reference frame, y up).
#include <cmath>

#include "model.h"

namespace assetgen {

namespace {

// Horizontal direction towards the outside of the face for each eye: left eye -1, right eye +1.
struct Side {
    Point eye;
    // Serves both as the x factor of a mirroring cairo_scale and as a sign on single offsets, so
    // it must stay exactly -1 or 1 or the shapes would be stretched.
    double out;
    Point cheek;
};
constexpr Side kSides[2] = {{kEyeLeft, -1, kCheekLeft}, {kEyeRight, 1, kCheekRight}};

// The foot point is the bottom of the leg and kLegTop the shared upper end. The upper end is left
// plain because drawBody paints the torso after the legs.
void leg(cairo_t* cr, Point foot, Rgb skin) {
    roundedRectPath(cr, foot.x - kLegHalfWidth, foot.y - 6, 2 * kLegHalfWidth, kLegTop - foot.y + 6,
                    kLegHalfWidth);
    fillShaded(cr, skin, kOutline, kLegTop, foot.y);
    // The hoof: a rounded darker cap the shoes cover.
    ellipsePath(cr, foot.x, foot.y + 4, kLegHalfWidth + 1, 13);
    // One unit wider than the leg on each side, so the cap covers the leg's edges.
    fillOutlined(cr, mix(skin, {0.85, 0.6, 0.8}, 0.6), 4);
}

}  // namespace

// Each kind of item passes its own turn, so item 1 has a different colour as an iris than as a
// blush. The hue is not wrapped here: item 1 with turn 300 gives 397, which hsv has to accept.
Rgb itemColor(int item, double turn) {
    // Steps of 97 degrees walk the colour wheel so neighbours in the panel look unlike.
    const double hue = turn + item * 97.0;
    // Saturation repeats every 4 items within 0.75 to 1, and brightness every 3 within 0.85 to 1.
    // Item 2 gets 14 % 4 = 2, so about 0.92, and 10 % 3 = 1, so 0.925.
    const double sat = 0.75 + 0.25 * ((item * 7) % 4) / 3.0;
    const double val = 0.85 + 0.15 * ((item * 5) % 3) / 2.0;
    return hsv(hue, sat, val);
}

void drawEars(cairo_t* cr) {
    for (const Side& s : kSides) {
        cairo_save(cr);
        // From here on the ear's coordinates are relative to the head's centre, so that the
        // mirroring turns about the middle of the head.
        cairo_translate(cr, kHead.x, kHead.y);
        cairo_scale(cr, s.out, 1);  // the right ear; mirrored for the left
        auto ear = [cr](double k) {
            // Shrinking towards the ear's middle by k gives the pink inside.
            auto at = [k](double x, double y) {
                // The point (84, 96) stays put for every k. With k = 0.6 the tip (120, 176) moves
                // to (105.6, 144).
                return Point{84 + (x - 84) * k, 96 + (y - 96) * k};
            };
            const Point a = at(34, 84), b = at(36, 140), c = at(96, 176), tip = at(120, 176);
            const Point d = at(134, 130), e = at(128, 74), f = at(110, 36);
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, b.x, b.y, c.x, c.y, tip.x, tip.y);
            cairo_curve_to(cr, d.x, d.y, e.x, e.y, f.x, f.y);
            // The base is closed by a straight line; callers that show ears and body in one
            // picture paint the head afterwards, over it.
            cairo_close_path(cr);
        };
        ear(1);
        fillShaded(cr, kSkin, kOutline, 176, 36);
        ear(0.6);
        fillOutlined(cr, {1.0, 0.72, 0.84}, 0);
        cairo_restore(cr);
    }
}

void drawBody(cairo_t* cr) {
    // The two far legs are slightly darker and drawn first, so the near ones overlap them.
    const Rgb farSkin = shade(kSkin, 0.92);
    leg(cr, kFeet[0], farSkin);
    leg(cr, kFeet[1], farSkin);
    leg(cr, kFeet[2], kSkin);
    leg(cr, kFeet[3], kSkin);

    // Body and neck share one outline: stroke both, then fill both.
    auto torso = [cr] {
        ellipsePath(cr, kBody.x, kBody.y, kBodyRx, kBodyRy);
        cairo_move_to(cr, 230, 640);
        cairo_curve_to(cr, 245, 590, 262, 560, 288, 525);
        cairo_line_to(cr, 385, 560);
        cairo_curve_to(cr, 352, 600, 336, 625, 330, 650);
        cairo_close_path(cr);
    };
    torso();
    setColor(cr, shade(kSkin, 0.5));
    // Twice the wanted width, because the fill that follows hides the inner half. It also hides
    // the strokes where body and neck cross, leaving one outline of kOutline around both.
    cairo_set_line_width(cr, 2 * kOutline);
    cairo_stroke(cr);
    // The stroke used up the path, so it is built again for the fill.
    torso();
    // Model y points up, so the gradient starts at the top of the neck side and darkens towards
    // the belly.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 600, 0, 330);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.97, 0.99);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.85, 0.93);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Belly patch.
    ellipsePath(cr, kBody.x - 20, kBody.y - 30, 90, 55);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);

    // Head.
    ellipsePath(cr, kHead.x, kHead.y, kHeadRx, kHeadRy);
    // Painted after the torso so that the head covers the upper end of the neck.
    fillShaded(cr, kSkin, kOutline, kHead.y + kHeadRy, kHead.y - kHeadRy);
    gloss(cr, kHead.x - 55, kHead.y + 62, 26, 14, 0.6);
    // Snout, nose and smile.
    ellipsePath(cr, kHead.x + 2, kHead.y - 62, 44, 26);
    setColor(cr, {1.0, 0.86, 0.92});
    cairo_fill(cr);
    // The nostrils at -10 and 14 and the smile from -18 to 22 are both centred on x + 2, like the
    // snout; shift them together.
    ellipsePath(cr, kHead.x - 10, kHead.y - 54, 4, 3);
    ellipsePath(cr, kHead.x + 14, kHead.y - 54, 4, 3);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_move_to(cr, kHead.x - 18, kHead.y - 68);
    // With y up, control points below the end points pull the middle down, which makes the mouth
    // smile. The ink colour is still set from the nostrils.
    cairo_curve_to(cr, kHead.x - 8, kHead.y - 82, kHead.x + 12, kHead.y - 82, kHead.x + 22,
                   kHead.y - 68);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
}

void drawEyeWhites(cairo_t* cr) {
    for (const Side& s : kSides) {
        ellipsePath(cr, s.eye.x, s.eye.y, kEyeRx, kEyeRy);
        setColor(cr, {1, 1, 1});
        // The path is kept so that the rim follows the same ellipse.
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void drawClosedLids(cairo_t* cr) {
    for (const Side& s : kSides) {
        // The rim of the eye white is 4 wide and so reaches 2 beyond the ellipse; 3 extra covers
        // it completely.
        ellipsePath(cr, s.eye.x, s.eye.y, kEyeRx + 3, kEyeRy + 3);
        setColor(cr, kSkin);
        cairo_fill(cr);
        // A happy closed eye: a downward curve with two lashes at its outer end.
        const double x = s.eye.x, y = s.eye.y - 4;
        cairo_move_to(cr, x - 24, y + 4);
        // The curve sags: its ends are at y + 4 and its lowest point is at y - 9.5.
        cairo_curve_to(cr, x - 12, y - 14, x + 12, y - 14, x + 24, y + 4);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // Mirrored by sign instead of by a transform. On the right eye the first lash runs from x
        // + 20 to x + 32, on the left from x - 20 to x - 32.
        const double ox = x + 24 * s.out;
        cairo_move_to(cr, ox - 4 * s.out, y - 1);
        cairo_line_to(cr, ox + 8 * s.out, y - 12);
        cairo_move_to(cr, ox - 12 * s.out, y - 7);
        cairo_line_to(cr, ox - 6 * s.out, y - 19);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

namespace {

// The upper lid line, shared by every lash style; then `count` lashes fanning outwards.
void lashes(cairo_t* cr, Rgb color, double lineWidth, int count, double length, double curl,
            bool wedge) {
    for (const Side& s : kSides) {
        cairo_save(cr);
        cairo_translate(cr, s.eye.x, s.eye.y);
        cairo_scale(cr, s.out, 1);  // draw the right eye; mirror for the left
        // With no current point the first cairo_line_to acts as a move; a leftover path would
        // otherwise be joined to the lid line.
        cairo_new_path(cr);
        for (int i = 0; i <= 20; ++i) {
            // Runs over the top of the eye from 171 to 9 degrees, stopping short of both corners.
            const double a = M_PI * (0.95 - 0.9 * i / 20.0);
            cairo_line_to(cr, kEyeRx * std::cos(a), kEyeRy * std::sin(a));
        }
        setColor(cr, color);
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
        for (int i = 0; i < count; ++i) {
            // Spreads the lashes from near the outer corner to the top of the eye: three of them
            // stand at 0.08, 0.29 and 0.5 pi. The max avoids a division by zero for a single lash.
            const double a = M_PI * (0.08 + 0.42 * i / std::max(1, count - 1));
            const double bx = kEyeRx * std::cos(a), by = kEyeRy * std::sin(a);
            // The added 0.6 and 0.3 tilt each lash outwards from the straight radial direction;
            // dividing by n then makes length the true distance from root to tip.
            const double dx = std::cos(a) + 0.6, dy = std::sin(a) + 0.3;
            const double n = std::hypot(dx, dy);
            const double ex = bx + length * dx / n, ey = by + length * dy / n;
            if (wedge) {
                // The base is offset across the lash by 3 on one side and 4 on the other, so a
                // wedge is 7 wide at the root and narrows to its tip. Curl lifts or lowers the
                // middle of the curve.
                cairo_move_to(cr, bx - 3 * dy / n, by + 3 * dx / n);
                cairo_curve_to(cr, bx + length * 0.5 * dx / n, by + length * 0.5 * dy / n + curl,
                               ex, ey, ex + 2, ey + 2);
                cairo_line_to(cr, bx + 4 * dy / n, by - 4 * dx / n);
                cairo_close_path(cr);
                cairo_fill(cr);
            } else {
                cairo_move_to(cr, bx, by);
                cairo_curve_to(cr, bx + length * 0.4 * dx / n, by + length * 0.4 * dy / n + curl,
                               ex - curl * 0.5, ey, ex, ey);
                // Thinner than the lid line; the width is set again at the start of the next eye.
                cairo_set_line_width(cr, lineWidth * 0.7);
                cairo_stroke(cr);
            }
        }
        cairo_restore(cr);
    }
}

}  // namespace

void drawDefaultLashes(cairo_t* cr) {
    lashes(cr, kInk, 4.5, 2, 10, 2, false);
}

void drawEyelashes(cairo_t* cr, int item) {
    // Dark lashes mostly, a few bright ones for fun.
    static constexpr Rgb kLashColors[] = {
        {0.12, 0.07, 0.16}, {0.25, 0.05, 0.35}, {0.05, 0.12, 0.35}, {0.35, 0.06, 0.2},
        {0.1, 0.1, 0.1},    {0.55, 0.1, 0.5},   {0.05, 0.3, 0.4},   {0.4, 0.2, 0.05},
    };
    // Since 3 and 8 share no factor, eight items in a row use all eight colours: items 1, 2 and 3
    // take entries 3, 6 and 1. Items must not be negative, as the result is used as an index.
    const Rgb color = kLashColors[(item * 3) % 8];
    // The traits repeat at different rates, so the combinations vary. Item 4 gets 2 wedge lashes
    // of length 18 with no curl and a line width of 5.
    const int count = 2 + item % 4;
    const double length = 11 + (item * 5) % 13;
    const double curl = ((item % 3) - 1) * 6.0;
    const bool wedge = item % 2 == 0;
    const double width = 4 + (item % 3);
    lashes(cr, color, width, count, length, curl, wedge);
}

void drawIrises(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 200);
    // Items count from 1, so 1 to 5 take styles 0 to 4 and 6 starts again with a new colour.
    const int style = (item - 1) % 5;
    const double r = 20 + (item % 3) * 2.0;
    for (const Side& s : kSides) {
        // The same shift right and down for both eyes, not mirrored, so they look in the same
        // direction.
        const double x = s.eye.x + 2, y = s.eye.y - 6;
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y + r * 0.3, 1, x, y, r);
        const Rgb light = shade(c, 1.35), dark = shade(c, 0.7);
        cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
        // Slightly taller than the gradient's circle of radius r; cairo continues the last colour
        // beyond it, so the extra rim stays dark.
        ellipsePath(cr, x, y, r, r * 1.12);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, shade(c, 0.4));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        const Rgb pupil = shade(c, 0.25);
        // Each case leaves its pupil as the current path for the shared fill after the switch.
        // Case 3 strokes a ring first, which clears the path, and then adds the pupil.
        switch (style) {
            case 0:
                ellipsePath(cr, x, y, r * 0.5, r * 0.56);
                break;
            case 1:
                starPath(cr, x, y, r * 0.62, r * 0.28, 5);
                break;
            case 2:
                heartPath(cr, x, y + 2, r * 0.52);
                break;
            case 3:
                ellipsePath(cr, x, y, r * 0.72, r * 0.8);
                setColor(cr, shade(c, 1.15));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                ellipsePath(cr, x, y, r * 0.38, r * 0.42);
                break;
            default:
                ellipsePath(cr, x, y, r * 0.22, r * 0.7);
                break;
        }
        setColor(cr, pupil);
        cairo_fill(cr);
        // Highlights sit at the upper left in both eyes, as from a single light, and must follow
        // the pupil to lie on top of it.
        gloss(cr, x - r * 0.35, y + r * 0.4, r * 0.3, r * 0.26, 0.95);
        gloss(cr, x + r * 0.35, y - r * 0.4, r * 0.14, r * 0.12, 0.9);
        if (style == 4) {
            starPath(cr, x + r * 0.4, y + r * 0.45, r * 0.2, r * 0.07, 4);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
    }
}

void drawEyeshadow(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 300);
    const int style = (item - 1) % 5;
    for (const Side& s : kSides) {
        cairo_save(cr);
        cairo_translate(cr, s.eye.x, s.eye.y);
        cairo_scale(cr, s.out, 1);
        // Keeps the shadow on the upper lid, from just under the eye's middle upwards, although
        // the shapes below are mostly full ellipses. It covers the eye itself, so the whites
        // belong on top of it.
        cairo_rectangle(cr, -80, -2, 160, 80);
        cairo_clip(cr);
        // Reaches 10, 13 or 16 beyond the eye sideways and 10 or 15 upwards; item 1 gets 13 and
        // 15.
        const double rx = kEyeRx + 10 + (item % 3) * 3, ry = kEyeRy + 10 + (item % 2) * 5;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, ry);
        // Style 2 blends into a second hue 50 degrees further round the wheel; the others fade to
        // a lighter tone of their own colour.
        const Rgb top = style == 2 ? shade(itemColor(item, 350), 1.1) : shade(c, 1.2);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, top.r, top.g, top.b, 0.75);
        if (style == 1) {
            // A winged flick at the outer corner.
            cairo_move_to(cr, -rx, 0);
            cairo_curve_to(cr, -rx, ry * 1.2, rx * 0.6, ry * 1.1, rx + 22, ry * 0.6);
            cairo_curve_to(cr, rx + 4, ry * 0.25, rx, 0, rx, -2);
            cairo_close_path(cr);
        } else if (style == 4) {
            ellipsePath(cr, 0, 4, rx + 8, ry + 2);
        } else {
            ellipsePath(cr, 0, 6, rx, ry);
        }
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        if (style == 3) {
            for (int i = 0; i < 4; ++i) {
                // Four sparkles at 36, 72, 108 and 144 degrees, set a little inside the shadow's
                // edge so they rest on the colour.
                const double a = M_PI * (0.2 + 0.2 * i);
                starPath(cr, (rx - 6) * std::cos(a), (ry - 4) * std::sin(a) + 4, 6, 2.4, 4);
            }
            setColor(cr, {1, 1, 0.85});
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void drawBlush(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 330);
    // Six styles against five for irises and eyeshadow; item 7 returns to the soft round blush, in
    // another colour.
    const int style = (item - 1) % 6;
    for (const Side& s : kSides) {
        const double x = s.cheek.x, y = s.cheek.y;
        const double r = 20 + (item % 3) * 3;
        switch (style) {
            case 0: {
                // The gradient becomes clear at r * 1.3, the ellipse's half width, so the sides
                // fade out without an edge.
                cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.3);
                cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.95);
                cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
                ellipsePath(cr, x, y, r * 1.3, r * 1.1);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                break;
            }
            case 1:
                heartPath(cr, x, y, r * 0.8);
                fillOutlined(cr, c, 0);
                break;
            case 2:
                starPath(cr, x, y, r, r * 0.45, 5);
                fillOutlined(cr, c, 0);
                break;
            case 3:
                for (int i = -1; i <= 1; ++i) {
                    // The three slanted strokes, 11 apart, are gathered in one path and stroked
                    // together.
                    cairo_move_to(cr, x + i * 11 - 5, y - 9);
                    cairo_line_to(cr, x + i * 11 + 5, y + 9);
                }
                setColor(cr, c);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                break;
            case 4:
                ellipsePath(cr, x, y, r * 1.2, r * 0.75);
                setColor(cr, c, 0.8);
                cairo_fill(cr);
                gloss(cr, x - r * 0.4, y + r * 0.25, 4, 3, 0.9);
                gloss(cr, x + r * 0.3, y - r * 0.1, 3, 3, 0.9);
                break;
            default:
                for (int i = 0; i < 5; ++i) {
                    const double a = 2 * M_PI * i / 5 + 0.3;
                    ellipsePath(cr, x + r * 0.45 * std::cos(a), y + r * 0.45 * std::sin(a),
                                r * 0.42, r * 0.42);
                }
                // All five petals are filled at once, so where they overlap the 0.9 opacity is not
                // applied twice.
                setColor(cr, c, 0.9);
                cairo_fill(cr);
                ellipsePath(cr, x, y, r * 0.25, r * 0.25);
                setColor(cr, shade(c, 1.5));
                cairo_fill(cr);
                break;
        }
    }
}

}  // namespace assetgen
