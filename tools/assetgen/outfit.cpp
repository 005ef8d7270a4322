// The clothes and parts the dress-up room puts on: hair, dress, necklace, horn, tail, wings and
// shoes, fifteen of each, in model coordinates (dress-up reference frame, y up).
#include <cmath>
#include <tuple>
#include <vector>

#include "model.h"

namespace assetgen {

namespace {

// Draws every wearable item straight onto the caller's cairo context as layers of filled and
// stroked paths, where later layers cover earlier ones. An item number is split by remainders:
// modulo 5 picks one of five styles, and other remainders vary sizes and counts, so items that
// share a style still differ. Shared helpers build the blobs, hair caps, bows and flowers that the
// styles combine. No state is kept between calls, but colour and line width may be left changed on
// the context. Clips and transforms are bracketed by save and restore, so the caller's own come
// back.
struct Circle {
    double x, y, r;
};

// Circles drawn as one blob: one outline around the lot, then one fill.
void blob(cairo_t* cr, const std::vector<Circle>& circles, Rgb color, double outline = kOutline) {
    // All outlines are stroked before anything is filled, so the fill hides the lines where
    // circles overlap. The stroke is centred on the edge, so with the default outline of 5 it is
    // 10 wide and 5 of it stays visible outside.
    for (const Circle& c : circles) ellipsePath(cr, c.x, c.y, c.r, c.r);
    setColor(cr, shade(color, 0.5));
    cairo_set_line_width(cr, 2 * outline);
    cairo_stroke(cr);
    // cairo_stroke has emptied the path, so the circles must be added again for the fill.
    for (const Circle& c : circles) ellipsePath(cr, c.x, c.y, c.r, c.r);
    setColor(cr, color);
    cairo_fill(cr);
    for (const Circle& c : circles)
        gloss(cr, c.x - c.r * 0.3, c.y + c.r * 0.35, c.r * 0.3, c.r * 0.18, 0.35);
}

// Finds a point on an ellipse around the head, with the angle counted anticlockwise from the
// right, so 90 is the crown. grow widens both radii and a negative value goes inside the outline:
// onHead(90, 12) is (240, 820), 12 above the top of the head at 808.
Point onHead(double degrees, double grow) {
    const double a = degrees * M_PI / 180;
    return {kHead.x + (kHeadRx + grow) * std::cos(a), kHead.y + (kHeadRy + grow) * std::sin(a)};
}

// The hair cap over the top of the head, its lower edge in `lumps` bangs.
void capPath(cairo_t* cr, int lumps, double puff) {
    // Drops the current point, so the first line_to below starts the cap instead of joining it to
    // an earlier shape. The caller fills the finished path.
    cairo_new_sub_path(cr);
    // The upper edge runs from left to right over the crown, from 172 down to 8 degrees, in 32
    // short lines.
    for (int i = 0; i <= 32; ++i) {
        const Point p = onHead(172 - 164.0 * i / 32, 12 + puff);
        cairo_line_to(cr, p.x, p.y);
    }
    // The lower edge comes back from right to left, 22 inside the head outline. With 4 lumps each
    // bang spans 41 degrees.
    for (int i = 0; i < lumps; ++i) {
        const double a0 = 8 + 164.0 * i / lumps, a1 = 8 + 164.0 * (i + 1) / lumps;
        const Point p0 = onHead(a0, -22), p1 = onHead(a1, -22);
        const Point m = onHead((a0 + a1) / 2, -22);
        const double pull = 0.55;
        // Both control points of a bang are this one point, 55 percent of the way from the head's
        // centre to the bang's middle and 10 higher, which draws the curve in towards the face.
        const Point c{kHead.x + (m.x - kHead.x) * pull, kHead.y + (m.y - kHead.y) * pull + 10};
        // Only the first bang needs a line down from the upper edge; each later one starts where
        // the one before ended.
        if (i == 0) cairo_line_to(cr, p0.x, p0.y);
        cairo_curve_to(cr, c.x, c.y, c.x, c.y, p1.x, p1.y);
    }
    cairo_close_path(cr);
}

// Both loops go into one path, mirrored about x, and are painted together; the knot comes last so
// it covers the point where they meet. s scales every part.
void bow(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s, y + s * 0.9, x - s * 1.3, y - s * 0.2, x - s * 0.9, y - s * 0.6);
    cairo_close_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + s, y + s * 0.9, x + s * 1.3, y - s * 0.2, x + s * 0.9, y - s * 0.6);
    cairo_close_path(cr);
    fillOutlined(cr, c, 4);
    ellipsePath(cr, x, y, s * 0.28, s * 0.28);
    fillOutlined(cr, shade(c, 1.2), 3);
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petals) {
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * M_PI * i / 5 + 0.3;
        // Petal centres lie 0.55 r out and petals have radius 0.45 r, so the flower reaches
        // exactly r. They stop 0.1 r short of the middle, and the 0.3 r disc drawn afterwards
        // covers that gap.
        ellipsePath(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a), r * 0.45, r * 0.45);
    }
    fillOutlined(cr, petals, 3);
    ellipsePath(cr, x, y, r * 0.3, r * 0.3);
    fillOutlined(cr, {1, 0.88, 0.3}, 2.5);
}

}  // namespace

void drawHair(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 20);
    // Item 13, the hair the character arrives with, gets the soft curls.
    const int style = (item + 2) % 5;
    // puff is 0, 4 or 8. Style repeats every 5 items and puff every 3, so no two of the 15 items
    // share both; item 13 has style 0 and puff 4.
    const double puff = (item % 3) * 4;
    switch (style) {
        case 0: {  // curls all over, and down the back of the neck
            std::vector<Circle> curls;
            // Eight curls from 165 to 15 degrees follow the head outline, with centres from 6
            // inside it to 2 outside, depending on puff.
            for (int i = 0; i <= 7; ++i) {
                const Point p = onHead(165 - 150.0 * i / 7, -6 + puff);
                curls.push_back({p.x, p.y, 30 + puff * 0.5});
            }
            // Five more curls step down behind the neck, from (362, 760) with radius 28 to (378,
            // 600) with radius 20. They join the same list so that one outline surrounds all the
            // hair.
            for (int i = 0; i < 5; ++i)
                curls.push_back({362.0 + i * 4, 760.0 - i * 40, 28.0 - i * 2});
            blob(cr, curls, c);
            break;
        }
        case 1: {  // a smooth swoop and a long flowing mane
            cairo_move_to(cr, 128, 700);
            cairo_curve_to(cr, 110, 840, 300, 880, 350, 790);
            cairo_curve_to(cr, 400, 720, 380, 600, 400, 520);
            cairo_curve_to(cr, 350, 560, 330, 620, 322, 700);
            cairo_curve_to(cr, 300, 770, 220, 740, 150, 760);
            cairo_curve_to(cr, 140, 740, 135, 720, 128, 700);
            cairo_close_path(cr);
            fillShaded(cr, c, kOutline, 860, 520);
            cairo_move_to(cr, 200, 820);
            cairo_curve_to(cr, 260, 840, 320, 820, 345, 760);
            // The strand of light is stroked after the mane is filled, partly transparent, so the
            // shading still shows through.
            setColor(cr, shade(c, 1.4), 0.8);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        }
        case 2: {  // spiky tufts
            cairo_new_path(cr);
            // Seven tufts stand 23.3 degrees apart on bases 22 degrees wide, so they nearly touch.
            // Their tips rise 36 above the cap's edge whatever the puff, since both heights
            // include it.
            for (int i = 0; i < 7; ++i) {
                const double a = 160 - 140.0 * i / 6;
                const Point b0 = onHead(a + 11, 4), b1 = onHead(a - 11, 4),
                            tip = onHead(a, 48 + puff);
                cairo_move_to(cr, b0.x, b0.y);
                cairo_line_to(cr, tip.x, tip.y);
                cairo_line_to(cr, b1.x, b1.y);
                cairo_close_path(cr);
            }
            fillOutlined(cr, c, kOutline);
            // The cap is painted after the tufts because its edge lies 12 or more outside the head
            // and theirs start at 4, so it hides their roots.
            capPath(cr, 6, puff);
            fillShaded(cr, c, kOutline, 830, 740);
            break;
        }
        case 3: {  // a ponytail with a bow
            std::vector<Circle> tail;
            for (int i = 0; i < 5; ++i)
                tail.push_back({350.0 + i * 16, 800.0 - i * 38, 34.0 - i * 3});
            // The order is tail, cap, bow: the cap covers the root of the tail and the bow sits
            // over the join.
            blob(cr, tail, c);
            capPath(cr, 4, puff);
            fillShaded(cr, c, kOutline, 830, 740);
            bow(cr, 345, 808, 30, itemColor(item, 200));
            break;
        }
        default: {  // a round bun on top and two side locks
            // Bun and side locks are separate blobs, each with its own outline, and both go under
            // the cap that follows.
            blob(cr, {{300, 830, 44 + puff}}, c);
            blob(cr, {{122, 690, 26}, {118, 650, 22}, {358, 690, 26}, {362, 650, 22}}, c);
            capPath(cr, 5, puff);
            fillShaded(cr, c, kOutline, 830, 740);
            break;
        }
    }
    // Later items wear a little accessory so neighbours in the panel are told apart at a glance.
    if (item > 5 && style != 3) {
        // Style 3 is left out because its ponytail already has a bow, so items 6 and 11 get
        // nothing here; 7 to 10 get a bow and 12 to 15 a flower.
        const Rgb accent = itemColor(item + 7, 180);
        if (item > 10)
            flower(cr, 150, 780, 20, accent);
        else
            bow(cr, 150, 782, 22, accent);
    }
}

// The skirt's lower edge, a little below the belly.
constexpr double kHem = kBody.y - kBodyRy - 22;

void drawDress(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 100);
    const Rgb accent = shade(itemColor(item + 5, 100), 1.3);
    const int style = (item - 1) % 5;
    // For item 1 the flare is 28 and there are 8 scallops, which makes the hem 360 wide, from x
    // 240 to 600, and each scallop 45.
    const double flare = 18 + (item % 3) * 10;
    const int scallops = 7 + item % 4;
    // The outline is a lambda because it is needed twice, once to fill the dress and once as the
    // clip for its pattern. It starts with a new path, so nothing left over can join it.
    auto dressPath = [&] {
        cairo_new_path(cr);
        // The bodice follows the body ellipse 7 units outside it, from 200 degrees over the top to
        // -20, so it begins and ends a little below the body's middle.
        for (int i = 0; i <= 24; ++i) {
            const double a = (200 - 220.0 * i / 24) * M_PI / 180;
            cairo_line_to(cr, kBody.x + (kBodyRx + 7) * std::cos(a),
                          kBody.y + (kBodyRy + 7) * std::sin(a));
        }
        const double left = kBody.x - kBodyRx - flare, right = kBody.x + kBodyRx + flare,
                     hem = kHem;
        cairo_line_to(cr, right, hem);
        // Scallops run from right to left, continuing from the right corner; closing the path then
        // draws the left side. With y up, hem - 22 lies below the hem, so each one hangs down, by
        // 16.5 at its lowest.
        for (int i = 0; i < scallops; ++i) {
            const double x0 = right - (right - left) * i / scallops;
            const double x1 = right - (right - left) * (i + 1) / scallops;
            cairo_curve_to(cr, x0, hem - 22, x1, hem - 22, x1, hem);
        }
        cairo_close_path(cr);
    };
    dressPath();
    fillShaded(cr, c, kOutline, 560, 320);
    cairo_save(cr);
    dressPath();
    // The clip lets the pattern loops run past the dress on every side, as they need not know its
    // shape. It also empties the path, so the first motif starts clean.
    cairo_clip(cr);
    setColor(cr, accent, 0.9);
    switch (style) {
        case 0:
            // Every second row is shifted by half a column. The divisor equals the row step, so
            // the quotient grows by one per row: y 334 gives 7, odd, shifted by 25; y 378 gives 8,
            // not shifted. Changing the step means changing the divisor too.
            for (int y = kHem + 10; y < kBody.y + kBodyRy; y += 44)
                for (int x = 250; x < 600; x += 50)
                    ellipsePath(cr, x + (y / 44 % 2) * 25, y, 10, 10);
            cairo_fill(cr);
            break;
        case 1:
            // Stripes start 30 below the hem line and end 10 above the body, leaning 60 to the
            // right, so their cut ends fall outside the clip.
            for (int x = 200; x < 650; x += 46) {
                cairo_move_to(cr, x, kHem - 30);
                cairo_line_to(cr, x + 60, kBody.y + kBodyRy + 10);
            }
            cairo_set_line_width(cr, 14);
            cairo_stroke(cr);
            break;
        case 2:
            // The rows alternate as the dots do: y 344 over 56 gives 6, no shift, and y 400 gives
            // 7, a shift of 31.
            for (int y = kHem + 20; y < kBody.y + kBodyRy; y += 56)
                for (int x = 250; x < 600; x += 62)
                    starPath(cr, x + (y / 56 % 2) * 31, y, 14, 6, 5);
            cairo_fill(cr);
            break;
        case 3:
            for (int y = kHem + 25; y < kBody.y + kBodyRy; y += 52)
                for (int x = 255; x < 600; x += 58) heartPath(cr, x + (y / 52 % 2) * 29, y, 12);
            cairo_fill(cr);
            break;
        default:
            // A wide sash with flowers.
            cairo_rectangle(cr, 200, kBody.y - 28, 450, 36);
            // The sash is filled before the flowers because each flower sets its own colours. Four
            // of them, at x 300, 385, 470 and 555, lie on its middle line, y 458.
            cairo_fill(cr);
            for (int x = 300; x < 560; x += 85)
                flower(cr, x, kBody.y - 10, 17, itemColor(item + 3, 20));
            break;
    }
    // Ends the clip, so the frill and the bow below are drawn whole, over the dress outline.
    cairo_restore(cr);
    // A frilled hem in the accent colour.
    const double left = kBody.x - kBodyRx - flare, right = kBody.x + kBodyRx + flare;
    cairo_move_to(cr, left + 4, kHem + 12);
    cairo_line_to(cr, right - 4, kHem + 12);
    setColor(cr, shade(accent, 1.2));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    bow(cr, 330, 548, 26, style == 4 ? accent : shade(c, 0.8));
}

void drawNecklace(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 180);
    const int style = (item - 1) % 5;
    const Point centre{246, 628};
    const double rx = 82, ry = 52;
    // The chain is the lower arc of an ellipse, from 200 to 340 degrees. t = 0.5 gives 270
    // degrees, the lowest point (246, 576), where the pendants hang.
    auto at = [&](double t) {  // t from 0 (left) to 1 (right) along the chain
        const double a = (200 + 140 * t) * M_PI / 180;
        return Point{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)};
    };
    if (style == 0) {
        const int beads = 11 + item % 3;
        for (int i = 0; i < beads; ++i) {
            // Dividing by beads - 1 puts the first and last bead exactly on the chain's ends.
            // Items 1, 6 and 11 have 12, 11 and 13 beads.
            const Point p = at(i / double(beads - 1));
            ellipsePath(cr, p.x, p.y, 8, 8);
            fillOutlined(cr, i % 2 ? shade(c, 1.5) : c, 3);
            gloss(cr, p.x - 2, p.y + 2, 3, 2, 0.9);
        }
        return;
    }
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
        const Point p = at(i / 24.0);
        cairo_line_to(cr, p.x, p.y);
    }
    setColor(cr, shade(c, 0.5));
    cairo_set_line_width(cr, 8);
    // The path is kept for a second, narrower stroke: 4 of light over 8 of dark leaves a dark edge
    // 2 wide on both sides.
    cairo_stroke_preserve(cr);
    setColor(cr, shade(c, 1.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const Point p = at(0.5);
    // s is 16, 19 or 22 and scales the whole pendant. The shapes are placed downwards from the
    // chain's lowest point; the diamond, for example, ends 2.2 s below it.
    const double s = 16 + (item % 3) * 3;
    switch (style) {
        case 1:
            heartPath(cr, p.x, p.y - s * 0.7, s);
            fillOutlined(cr, c, 4);
            break;
        case 2:
            starPath(cr, p.x, p.y - s, s * 1.1, s * 0.5, 5);
            fillOutlined(cr, c, 4);
            break;
        case 3:
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, p.x + s * 0.8, p.y - s);
            cairo_line_to(cr, p.x, p.y - 2.2 * s);
            cairo_line_to(cr, p.x - s * 0.8, p.y - s);
            cairo_close_path(cr);
            fillOutlined(cr, c, 4);
            break;
        default:
            flower(cr, p.x, p.y - s * 0.8, s, c);
            break;
    }
    gloss(cr, p.x - s * 0.3, p.y - s * 0.5, s * 0.25, s * 0.15, 0.9);
}

void drawHorn(cairo_t* cr, int item) {
    const int style = (item - 1) % 5;
    static constexpr Rgb kHornColors[] = {
        {1.0, 0.82, 0.3}, {1.0, 0.6, 0.8},   {0.75, 0.65, 1.0}, {0.5, 0.85, 1.0}, {0.55, 0.95, 0.7},
        {1.0, 0.7, 0.45}, {0.95, 0.95, 1.0}, {1.0, 0.45, 0.55}, {0.7, 0.5, 0.95}, {0.4, 0.75, 0.95},
    };
    // 3 and 10 share no factor, so items 1 to 10 each get a different colour. Item 11 takes item
    // 1's colour, entry 3, but is 118 long instead of 98.
    const Rgb c = kHornColors[(item * 3) % 10];
    const double length = 88 + (item % 4) * 10, half = 22 + (item % 2) * 4;
    cairo_save(cr);
    // From here the origin is the middle of the horn's base and y runs along the horn, so every
    // shape below is drawn upright and leans with the rotation.
    cairo_translate(cr, kHornBase.x, kHornBase.y);
    cairo_rotate(cr, (12 + (item % 3) * 4) * M_PI / 180);  // leans a little to the left
    // Adds the horn's closed outline without painting it, as it serves both as the shape and as
    // the clip for the bands. Style 4 bends its tip to the left, to -1.4 half; otherwise the tip
    // is on the axis, slightly rounded by the control points at -3 and 3.
    auto cone = [&] {
        cairo_move_to(cr, -half, 0);
        if (style == 4) {
            cairo_curve_to(cr, -half, length * 0.5, -half * 2.2, length * 0.8, -half * 1.4, length);
            cairo_curve_to(cr, -half * 0.2, length * 0.75, half, length * 0.4, half, 0);
        } else {
            cairo_curve_to(cr, -half * 0.8, length * 0.5, -3, length, 0, length);
            cairo_curve_to(cr, 3, length, half * 0.8, length * 0.5, half, 0);
        }
        cairo_close_path(cr);
    };
    if (style == 3) {  // a faceted crystal
        cairo_move_to(cr, -half, 0);
        cairo_line_to(cr, -half * 1.1, length * 0.45);
        cairo_line_to(cr, 0, length * 1.05);
        cairo_line_to(cr, half * 1.1, length * 0.45);
        cairo_line_to(cr, half, 0);
        cairo_close_path(cr);
        fillShaded(cr, c, kOutline, length, 0);
        // The facet lines are a V between the two shoulders and a ridge from its lowest point to
        // the tip, two open lines painted with one stroke.
        cairo_move_to(cr, -half * 1.1, length * 0.45);
        cairo_line_to(cr, 0, length * 0.35);
        cairo_line_to(cr, half * 1.1, length * 0.45);
        cairo_move_to(cr, 0, length * 0.35);
        cairo_line_to(cr, 0, length * 1.05);
        setColor(cr, {1, 1, 1}, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        cone();
        fillShaded(cr, c, kOutline, length, 0);
    }
    if (style == 0 || style == 4) {  // spiral bands
        cairo_save(cr);
        // The bands are drawn wider than the horn and cut to its outline. Five of them, from 12 to
        // 88 percent of the length, rise 18 from left to right, which makes them look wound around
        // it.
        cone();
        cairo_clip(cr);
        for (int i = 0; i < 5; ++i) {
            const double y = length * (0.12 + 0.19 * i);
            cairo_move_to(cr, -half * 2, y - 8);
            cairo_line_to(cr, half * 2, y + 10);
        }
        setColor(cr, shade(c, 0.75));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // The clip has to end here, or it would also cut what is drawn after the bands.
        cairo_restore(cr);
    }
    if (style == 2) {
        // The star's centre is 8 beyond the tip and its points reach 20 out, so it covers the end
        // of the horn.
        starPath(cr, 0, length + 8, 20, 9, 5);
        fillOutlined(cr, {1, 0.9, 0.35}, 4);
    }
    if (style == 1) {
        ellipsePath(cr, 0, 10, 10, 10);
        fillOutlined(cr, itemColor(item, 300), 3);
    }
    gloss(cr, -half * 0.35, length * 0.35, 4, length * 0.18, 0.55);
    cairo_restore(cr);
}

void drawTail(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 60);
    const int style = (item - 1) % 5;
    const double lift = (item % 3) * 14;
    const Point r = kTailRoot;
    // Tails are drawn a size up around their root, so they read from across the room.
    cairo_save(cr);
    // Moving the root to the origin, scaling and moving back leaves the root in place: a point 100
    // to its right lands 130 to its right. Line widths grow as well, so an outline of 5 comes out
    // 6.5 wide.
    cairo_translate(cr, r.x, r.y);
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -r.x, -r.y);
    switch (style) {
        case 0: {  // a fluffy plume
            std::vector<Circle> puffs;
            // Six puffs go outwards, growing from radius 26 to 34. sin(3t) rises and is almost
            // back at zero at the end, which arches the plume; lift is weighted by t, so the puff
            // at the root does not move.
            for (int i = 0; i < 6; ++i) {
                const double t = i / 5.0;
                puffs.push_back(
                    {r.x + 20 + 90 * t, r.y + 30 * std::sin(t * 3) + lift * t, 26 + 8 * t});
            }
            blob(cr, puffs, c);
            break;
        }
        case 1: {  // a long flowing ribbon of a tail
            cairo_move_to(cr, r.x - 10, r.y + 20);
            // lift changes only the first control point, so it raises the arch while root and tip
            // stay where they are.
            cairo_curve_to(cr, r.x + 80, r.y + 90 + lift, r.x + 130, r.y - 20, r.x + 110,
                           r.y - 110);
            cairo_curve_to(cr, r.x + 90, r.y - 40, r.x + 40, r.y + 10, r.x - 10, r.y - 25);
            cairo_close_path(cr);
            fillShaded(cr, c, kOutline, r.y + 90, r.y - 110);
            cairo_move_to(cr, r.x + 20, r.y + 20);
            cairo_curve_to(cr, r.x + 80, r.y + 50, r.x + 105, r.y - 10, r.x + 105, r.y - 70);
            setColor(cr, shade(c, 1.4), 0.8);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            break;
        }
        case 2: {  // a curly spiral
            cairo_new_path(cr);
            const double cx = r.x + 75, cy = r.y + 25 + lift;
            // The spiral starts on its left side, 60 from the centre, and makes 1.7 turns while
            // the radius shrinks to 15. It is an open line, given its thickness by the two strokes
            // below.
            for (int i = 0; i <= 60; ++i) {
                const double t = i / 60.0, a = M_PI + t * 3.4 * M_PI, rad = 60 * (1 - 0.75 * t);
                cairo_line_to(cr, cx + rad * std::cos(a), cy + rad * std::sin(a));
            }
            setColor(cr, shade(c, 0.5));
            cairo_set_line_width(cr, 30);
            // The same path is stroked twice: 20 of colour over 30 of dark leaves an outline 5
            // wide on each side.
            cairo_stroke_preserve(cr);
            setColor(cr, c);
            cairo_set_line_width(cr, 20);
            cairo_stroke(cr);
            break;
        }
        case 3: {  // a thin tail with a pom-pom
            cairo_move_to(cr, r.x - 10, r.y);
            cairo_curve_to(cr, r.x + 50, r.y + 10, r.x + 60, r.y + 60 + lift, r.x + 95,
                           r.y + 80 + lift);
            // The tail itself has the skin colour; only the pom-pom takes the item's colour.
            setColor(cr, shade(kSkin, 0.5));
            cairo_set_line_width(cr, 22);
            cairo_stroke_preserve(cr);
            setColor(cr, kSkin);
            cairo_set_line_width(cr, 13);
            cairo_stroke(cr);
            std::vector<Circle> pom;
            // Seven circles form a ring around a point just past the tail's end, and lift moves
            // both alike. The pom-pom is painted last so it hides that end.
            for (int i = 0; i < 7; ++i) {
                const double a = 2 * M_PI * i / 7;
                pom.push_back(
                    {r.x + 100 + 22 * std::cos(a), r.y + 88 + lift + 22 * std::sin(a), 20});
            }
            blob(cr, pom, c);
            break;
        }
        default: {  // a fan of feathers
            for (int i = 0; i < 5; ++i) {
                // The feathers point to -20, 2, 24, 46 and 68 degrees. Each is drawn along the x
                // axis of its own rotated frame, from 8 to 132 away from the root, and overlaps
                // the one before.
                const double a = (-20 + i * 22) * M_PI / 180;
                cairo_save(cr);
                cairo_translate(cr, r.x, r.y);
                cairo_rotate(cr, a);
                ellipsePath(cr, 70, 0, 62, 20);
                fillShaded(cr, i % 2 ? c : shade(c, 1.3), 4, 20, -20);
                cairo_restore(cr);
            }
            break;
        }
    }
    cairo_restore(cr);
}

void drawWings(cairo_t* cr, int item) {
    const Rgb c = itemColor(item, 260);
    const int style = (item - 1) % 5;
    const double size = 1.3 + (item % 3) * 0.1;
    for (int w = 0; w < 2; ++w) {  // the far wing first, behind and lighter
        const bool far = w == 0;
        cairo_save(cr);
        // Both wings share one drawing, with the wing root as origin. The far one is moved 40
        // right and 8 up, shrunk to 85 percent and turned further clockwise, so it shows from
        // behind the near one.
        cairo_translate(cr, kWingRoot.x + (far ? 40 : 0), kWingRoot.y + (far ? 8 : 0));
        cairo_scale(cr, size * (far ? 0.85 : 1), size * (far ? 0.85 : 1));
        cairo_rotate(cr, far ? -0.35 : -0.1);
        const Rgb wc = far ? shade(c, 1.3) : c;
        switch (style) {
            case 0: {  // feathered: a curved leading edge, scalloped feathers behind it
                // The points run from the wing's tip back to its root. The first ends the leading
                // edge, and each following pair bounds one feather.
                const Point edge[] = {{125, 178}, {132, 122}, {116, 74}, {86, 36}, {40, 6}, {0, 0}};
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, -14, 70, 30, 160, edge[0].x, edge[0].y);
                for (int i = 0; i + 1 < 6; ++i) {
                    const Point a = edge[i], b = edge[i + 1];
                    // Bulge each feather outwards, away from the wing's middle.
                    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
                    // (nx, ny) is the direction from a to b turned a quarter anticlockwise, which
                    // points outwards because the edge is walked from tip to root; the other way
                    // round, the feathers would curve inwards. For the first pair it is (56, 7),
                    // and the control point moves from the middle (128.5, 150) to about (148.3,
                    // 152.5). Neighbouring points must differ, or n is zero.
                    const double nx = (a.y - b.y), ny = -(a.x - b.x);
                    const double n = std::hypot(nx, ny);
                    const double cx = mx + 20 * nx / n, cy = my + 20 * ny / n;
                    cairo_curve_to(cr, cx, cy, cx, cy, b.x, b.y);
                }
                cairo_close_path(cr);
                fillShaded(cr, wc, 4, 180, 0);
                // The quills start near the root and stop at 80 percent of the inner edge points,
                // so they stay within the wing.
                for (int i = 1; i < 5; ++i) {
                    cairo_move_to(cr, 12, 14);
                    cairo_line_to(cr, edge[i].x * 0.8, edge[i].y * 0.8);
                }
                setColor(cr, shade(wc, 1.45), 0.9);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                break;
            }
            case 1:  // butterfly: a large upper lobe and a smaller lower one, spotted
                // The lower lobe is painted first, so the upper one covers it where they meet at
                // the root.
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 70, -34, 150, -20, 118, 34);
                cairo_curve_to(cr, 100, 60, 40, 40, 0, 0);
                cairo_close_path(cr);
                fillShaded(cr, shade(wc, 0.9), 4, 60, -30);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 0, 170, 190, 200, 160, 90);
                cairo_curve_to(cr, 146, 40, 70, 20, 0, 0);
                cairo_close_path(cr);
                fillShaded(cr, wc, 4, 170, 0);
                // Only the first spot names std::tuple: a braced list has no type of its own, so
                // the range takes its element type from that one.
                for (const auto& [x, y, r] : {std::tuple{112.0, 120.0, 14.0},
                                              {80.0, 140.0, 9.0},
                                              {132.0, 86.0, 8.0},
                                              {88.0, 14.0, 8.0}}) {
                    ellipsePath(cr, x, y, r, r);
                }
                setColor(cr, {1, 1, 1}, 0.75);
                cairo_fill(cr);
                break;
            case 2:  // fairy: long thin see-through leaves
                for (int i = 0; i < 2; ++i) {
                    cairo_save(cr);
                    cairo_rotate(cr, 0.55 - i * 0.75);
                    // The centre's height equals the half length, so both leaves begin exactly at
                    // the root; they are 170 and 130 long.
                    ellipsePath(cr, 0, 85 - i * 20, 26, 85 - i * 20);
                    setColor(cr, wc, 0.75);
                    cairo_fill_preserve(cr);
                    setColor(cr, shade(wc, 0.5));
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                    cairo_restore(cr);
                }
                break;
            case 3:  // scalloped, with round points along the lower edge
                cairo_move_to(cr, 0, 0);
                // After the top edge, each curve has its control points drawn in towards the wing,
                // so the joints between curves stand out as points.
                cairo_curve_to(cr, 10, 120, 90, 170, 150, 150);
                cairo_curve_to(cr, 130, 110, 140, 90, 150, 70);
                cairo_curve_to(cr, 115, 80, 100, 55, 105, 30);
                cairo_curve_to(cr, 75, 45, 55, 25, 55, 0);
                cairo_curve_to(cr, 35, 10, 15, 5, 0, 0);
                cairo_close_path(cr);
                fillShaded(cr, wc, 4, 160, 0);
                break;
            default:  // heart-shaped
                heartPath(cr, 72, 80, -62);
                fillShaded(cr, wc, 4, 150, 0);
                break;
        }
        gloss(cr, 45, 110, 12, 7, 0.6);
        cairo_restore(cr);
    }
}

namespace {

void shoe(cairo_t* cr, int item, Point f, bool far) {
    const Rgb c = itemColor(item, 140);
    const Rgb accent = shade(itemColor(item + 6, 140), 1.35);
    const int style = (item - 1) % 5;
    {
        const Rgb sc = far ? shade(c, 0.9) : c;
        // The opening is 30 above the foot point, or 62 for the boots, and the front and back
        // edges stretch to meet it. The shoe reaches 28 to the left and 36 to the right, so the
        // toe points right.
        const double top = f.y + (style == 3 ? 62 : 30);
        cairo_move_to(cr, f.x - 27, top);
        cairo_line_to(cr, f.x - 28, f.y - 2);
        cairo_curve_to(cr, f.x - 28, f.y - 12, f.x + 36, f.y - 12, f.x + 36, f.y + 2);
        cairo_curve_to(cr, f.x + 36, f.y + 14, f.x + 27, f.y + 14, f.x + 27, top);
        cairo_close_path(cr);
        fillShaded(cr, sc, 4.5, top, f.y - 10);
        // Sole.
        cairo_move_to(cr, f.x - 29, f.y - 6);
        // The sole is a thick line over the bottom edge, painted after the shoe so it covers the
        // outline there; style 1 has it in white.
        cairo_curve_to(cr, f.x - 20, f.y - 14, f.x + 30, f.y - 14, f.x + 37, f.y - 4);
        setColor(cr, style == 1 ? Rgb{1, 1, 1} : shade(sc, 0.6));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        switch (style) {
            case 0:  // a soft cuff
                // The cuff covers the opening from 10 below to 6 above and is 4 wider than the
                // shoe on each side, so the rim is hidden.
                roundedRectPath(cr, f.x - 31, top - 10, 62, 16, 8);
                fillOutlined(cr, accent, 3);
                break;
            case 1:  // sporty stripes
                cairo_move_to(cr, f.x - 12, f.y + 20);
                cairo_line_to(cr, f.x + 4, f.y + 2);
                cairo_move_to(cr, f.x + 2, f.y + 22);
                cairo_line_to(cr, f.x + 18, f.y + 4);
                setColor(cr, accent);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                break;
            case 2:  // a strap with a button
                cairo_move_to(cr, f.x - 27, f.y + 16);
                cairo_line_to(cr, f.x + 27, f.y + 16);
                setColor(cr, accent);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
                ellipsePath(cr, f.x + 14, f.y + 16, 5, 5);
                fillOutlined(cr, {1, 1, 1}, 2);
                break;
            case 3:  // tall boots with laces
                // Three slanted laces, 13 apart, end at most 50 above the foot point, below the
                // boot's opening at 62.
                for (int k = 0; k < 3; ++k) {
                    cairo_move_to(cr, f.x - 10, f.y + 18 + k * 13);
                    cairo_line_to(cr, f.x + 10, f.y + 24 + k * 13);
                }
                setColor(cr, accent);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                break;
            default:  // a pom-pom on the toe
                ellipsePath(cr, f.x + 14, f.y + 10, 11, 11);
                fillOutlined(cr, accent, 3);
                break;
        }
        gloss(cr, f.x + 16, f.y + 6, 6, 3, 0.7);
    }
}

}  // namespace

void drawShoes(cairo_t* cr, int item) {
    // The first two feet are the far ones, so the index gives the darker shade, and the loop's
    // order lets the near shoes cover the far ones.
    for (int i = 0; i < 4; ++i) shoe(cr, item, kFeet[i], i < 2);
}

void drawShoePair(cairo_t* cr, int item) {
    // The second shoe is drawn first, 48 to the right and 4 higher. Its heel starts at 20 and the
    // near toe ends at 36, so the near shoe overlaps it by 16.
    shoe(cr, item, {kFeet[2].x + 48, kFeet[2].y + 4}, true);
    shoe(cr, item, kFeet[2], false);
}

}  // namespace assetgen
