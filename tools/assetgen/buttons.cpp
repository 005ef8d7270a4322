// The controls: round icon buttons, arrows, the item panel, the hue slider and the title wordmark.
#include <cmath>

#include "pictures.h"

namespace assetgen {

namespace {

// Paints each control on a canvas of fixed size, from back to front: first a coloured face with
// its shadow and gloss, then the icon or lettering on top. The drawing code passes work along
// through cairo's current path: a shape is traced, and iconFill or iconStroke then paints it and
// uses it up. Coordinates are canvas pixels with y growing downwards, so most positions are tied
// to the size given to renderFixed and have to change with it.
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kButtonInk{0.36, 0.16, 0.42};

// A round, glossy button face filling a w x h canvas, with room for its outline.
void roundFace(cairo_t* cr, double w, double h, Rgb c) {
    // The smaller side sets the radius, so the face stays a circle: 110 x 104 gives 47. The shadow
    // lies 2 lower and ends 3 pixels above the bottom edge of a square canvas.
    const double r = std::min(w, h) / 2 - 5;
    ellipsePath(cr, w / 2, h / 2 + 2, r, r);
    setColor(cr, shade(c, 0.45), 0.5);
    cairo_fill(cr);
    ellipsePath(cr, w / 2, h / 2, r, r);
    fillShaded(cr, c, 5, h / 2 - r, h / 2 + r);
    gloss(cr, w / 2 - r * 0.3, h / 2 - r * 0.55, r * 0.45, r * 0.2, 0.45);
}

// A radius of half the height makes both ends half circles. The face runs from y 4 to h - 7, with
// the shadow showing below it, so its middle is a little above the canvas middle: 34.5 on a canvas
// 72 high. Icons and words on a pill are placed by that middle.
void pillFace(cairo_t* cr, double w, double h, Rgb c) {
    roundedRectPath(cr, 5, 7, w - 10, h - 10, (h - 10) / 2);
    setColor(cr, shade(c, 0.45), 0.5);
    cairo_fill(cr);
    roundedRectPath(cr, 5, 4, w - 10, h - 11, (h - 11) / 2);
    fillShaded(cr, c, 5, 4, h - 7);
    gloss(cr, w / 2, 4 + (h - 11) * 0.25, w * 0.35, (h - 11) * 0.12, 0.4);
}

// For open lines. The same path is stroked twice, the dark one 4 wider, which leaves a rim of 2 on
// each side of the white. The first stroke must preserve the path or the second would have nothing
// to draw.
void iconStroke(cairo_t* cr, double width) {
    setColor(cr, kButtonInk);
    cairo_set_line_width(cr, width + 4);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// For closed shapes. The ink line is centred on the edge, so 2 of its 4 pixels lie over the white
// and 2 outside; filling second would hide the inner half.
void iconFill(cairo_t* cr) {
    setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    setColor(cr, kButtonInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A fat arrow pointing right, centred on (cx, cy), s across.
void arrowRight(cairo_t* cr, double cx, double cy, double s) {
    // Only traces the outline; the caller paints it. The tip is at 0.48 s and the tail at -0.45 s,
    // so with s = 60 it reaches from 27 left of the centre to 28.8 right of it.
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.48, cy);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.4);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.16);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.16);
    cairo_close_path(cr);
}

Surface arrowButton(double degrees, Rgb c) {
    return renderFixed(96, 96, [&](cairo_t* cr) {
        roundFace(cr, 96, 96, c);
        // The face is already painted, so only the arrow turns and the shadow and gloss stay where
        // they were. Moving the origin to the centre first makes the arrow turn on the spot.
        cairo_translate(cr, 48, 48);
        cairo_rotate(cr, degrees * M_PI / 180);
        arrowRight(cr, 0, 0, 60);
        iconFill(cr);
    });
}

Surface panelArrow(double degrees) {
    return renderFixed(100, 72, [&](cairo_t* cr) {
        pillFace(cr, 100, 72, {1.0, 0.55, 0.75});
        // 34 is close to the middle of the pill's face, not of the 72-pixel canvas.
        cairo_translate(cr, 50, 34);
        // With y pointing down a positive angle turns clockwise, so -90 points the triangle up and
        // 90 points it down.
        cairo_rotate(cr, degrees * M_PI / 180);
        cairo_move_to(cr, -14, -20);
        cairo_line_to(cr, 18, 0);
        cairo_line_to(cr, -14, 20);
        cairo_close_path(cr);
        iconFill(cr);
    });
}

void noteIcon(cairo_t* cr, double cx, double cy) {
    // One open line goes up the left stem, along the beam and down the right stem. The heads come
    // afterwards so that they cover the stems' lower ends.
    cairo_move_to(cr, cx - 8, cy + 16);
    cairo_line_to(cr, cx - 8, cy - 20);
    cairo_line_to(cr, cx + 18, cy - 26);
    cairo_line_to(cr, cx + 18, cy + 10);
    iconStroke(cr, 6);
    ellipsePath(cr, cx - 16, cy + 17, 10, 8);
    iconFill(cr);
    ellipsePath(cr, cx + 10, cy + 11, 10, 8);
    iconFill(cr);
}

}  // namespace

Surface makeTitleArt(int) {
    // The name in fat, bouncing letters, each its own colour, on a soft cloud.
    return renderFixed(620, 250, [](cairo_t* cr) {
        // The cloud is seven overlapping ellipses 74 apart, every second one 14 lower. Their
        // outlines are stroked first.
        for (int i = 0; i < 7; ++i) ellipsePath(cr, 90 + i * 74, 135 + (i % 2) * 14, 78, 70);
        setColor(cr, {0.55, 0.35, 0.75});
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        // cairo_stroke used up the path, so it is traced again. This fill hides the outlines
        // inside the cloud and the inner half of the border, which leaves one line about 6 wide
        // around the whole shape.
        for (int i = 0; i < 7; ++i) ellipsePath(cr, 90 + i * 74, 135 + (i % 2) * 14, 78, 70);
        setColor(cr, {1, 0.96, 1});
        cairo_fill(cr);
        const char* word = "makeover";
        for (int i = 0; i < 8; ++i) {
            const std::string letter(1, word[i]);
            // Even letters sit at y 118 and odd ones at 142; x goes from 62 to 559 in steps of 71,
            // which fits exactly these eight letters.
            const double x = 62 + i * 71, y = 128 + ((i % 2) ? 14 : -10);
            // Without save and restore each letter would add its shift and turn to those before
            // it.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The tilt repeats every three letters: -0.12, 0 and 0.12 radians.
            cairo_rotate(cr, ((i % 3) - 1) * 0.12);
            // Hues start at 320 and step by 45, so hsv is given values above 360 from the second
            // letter on, up to 635.
            outlinedText(cr, letter, 0, 0, 104, hsv(320 + i * 45, 0.75, 1), {0.4, 0.15, 0.45}, 12);
            cairo_restore(cr);
        }
        starPath(cr, 585, 40, 28, 12, 5);
        fillOutlined(cr, {1, 0.85, 0.3}, 5);
        starPath(cr, 30, 210, 20, 8, 5);
        fillOutlined(cr, {0.5, 0.85, 1}, 4);
    });
}

Surface makePlayButton(int) {
    return renderFixed(240, 130, [](cairo_t* cr) {
        pillFace(cr, 240, 130, {0.35, 0.85, 0.45});
        // The triangle is centred on y 61 like the word, near the middle of the pill's face.
        cairo_move_to(cr, 40, 36);
        cairo_line_to(cr, 78, 61);
        cairo_line_to(cr, 40, 86);
        cairo_close_path(cr);
        iconFill(cr);
        outlinedText(cr, "PLAY", 150, 61, 44, kWhite, kButtonInk, 7);
    });
}

Surface makeMoreButton(int) {
    return renderFixed(110, 110, [](cairo_t* cr) {
        roundFace(cr, 110, 110, {0.45, 0.7, 1.0});
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Tiles of 14 with gaps of 4 cover 30 to 80 both ways, which centres the grid on
                // 55, the middle of the face.
                roundedRectPath(cr, 30 + c * 18, 30 + r * 18, 14, 14, 4);
                iconFill(cr);
            }
    });
}

Surface makeRateButton(int) {
    return renderFixed(110, 110, [](cairo_t* cr) {
        roundFace(cr, 110, 110, {1.0, 0.7, 0.25});
        starPath(cr, 55, 57, 34, 15, 5, 180);
        iconFill(cr);
    });
}

Surface makeMusicOn(int) {
    return renderFixed(110, 110, [](cairo_t* cr) {
        roundFace(cr, 110, 110, {0.7, 0.45, 1.0});
        noteIcon(cr, 55, 55);
    });
}

Surface makeMusicOff(int) {
    return renderFixed(110, 110, [](cairo_t* cr) {
        roundFace(cr, 110, 110, {0.6, 0.58, 0.68});
        noteIcon(cr, 55, 55);
        // The bar is drawn after the note so that it crosses it. Red 8 wide over ink 14 wide
        // leaves a dark rim of 3 on each side.
        cairo_move_to(cr, 28, 28);
        cairo_line_to(cr, 82, 82);
        setColor(cr, kButtonInk);
        cairo_set_line_width(cr, 14);
        cairo_stroke_preserve(cr);
        setColor(cr, {1, 0.3, 0.35});
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
}

Surface makeHomeButton(int) {
    return renderFixed(100, 100, [](cairo_t* cr) {
        roundFace(cr, 100, 100, {1.0, 0.5, 0.6});
        // Roof and walls are one outline: the eaves reach x 22 and 78, and the walls stand 8
        // further in, at 30 and 70.
        cairo_move_to(cr, 50, 24);
        cairo_line_to(cr, 78, 50);
        cairo_line_to(cr, 70, 50);
        cairo_line_to(cr, 70, 74);
        cairo_line_to(cr, 30, 74);
        cairo_line_to(cr, 30, 50);
        cairo_line_to(cr, 22, 50);
        cairo_close_path(cr);
        iconFill(cr);
        // The door ends at y 74, exactly on the floor line of the house.
        roundedRectPath(cr, 44, 58, 12, 16, 3);
        setColor(cr, kButtonInk);
        cairo_fill(cr);
    });
}

Surface makeNextArrow(int) {
    return arrowButton(0, {0.35, 0.8, 0.95});
}
Surface makePrevArrow(int) {
    // The next arrow turned half round, so the two stay alike in shape and colour.
    return arrowButton(180, {0.35, 0.8, 0.95});
}
Surface makeUpArrow(int) {
    return panelArrow(-90);
}
Surface makeDownArrow(int) {
    return panelArrow(90);
}

Surface makeSidePanel(int) {
    return renderFixed(150, 720, [](cairo_t* cr) {
        // The shape is 150 wide but starts at x 6, so its right edge and corners fall outside the
        // canvas, and the panel looks as if it ran on past that side.
        roundedRectPath(cr, 6, 6, 150, 708, 34);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 150, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.86, 0.94);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.84, 1.0);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern as its source, so ours can be given
        // up here.
        cairo_pattern_destroy(p);
        setColor(cr, {0.75, 0.4, 0.7});
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // The stitched line also runs out on the right, since it reaches x 166.
        roundedRectPath(cr, 16, 16, 150, 688, 26);
        setColor(cr, {1, 1, 1}, 0.6);
        cairo_set_line_width(cr, 3);
        // Dashes of 10 with gaps of 8. The setting lasts for later strokes on this context, so the
        // solid border has to be drawn before it.
        cairo_set_dash(cr, (const double[]){10, 8}, 2, 0);
        cairo_stroke(cr);
    });
}

Surface makeHueTrack(int) {
    // A rainbow bar: the scenes stand it upright.
    return renderFixed(420, 40, [](cairo_t* cr) {
        roundedRectPath(cr, 3, 3, 414, 34, 17);
        cairo_pattern_t* p = cairo_pattern_create_linear(3, 0, 417, 0);
        // Thirteen stops 30 degrees apart take the hue once round the circle, from 0 to 360. Cairo
        // blends straight between neighbouring colours, so fewer stops would dull the hues between
        // them.
        for (int i = 0; i <= 12; ++i) {
            const Rgb c = hsv(i * 30, 0.85, 1);
            // 12.0 keeps the division from being done in integers, which would put every stop but
            // the last at 0.
            cairo_pattern_add_color_stop_rgb(p, i / 12.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, {0.4, 0.2, 0.45});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        roundedRectPath(cr, 12, 8, 396, 8, 4);
        setColor(cr, {1, 1, 1}, 0.45);
        cairo_fill(cr);
    });
}

// The slider's knob, sized for a small finger. The picture's height lies across the track once
// the scenes stand it upright, and a tall phone squeezes that way: 66 x 88 shows as a round knob
// about 50 x 50 dp on a 5.5-inch 1080 x 1920 screen.
Surface makeHueThumb(int) {
    return renderFixed(66, 88, [](cairo_t* cr) {
        // The face covers x 5 to 61 and y 5 to 83, and its shadow, 2 lower, ends at 85 of 88.
        const double rx = 28, ry = 39;
        ellipsePath(cr, 33, 46, rx, ry);
        setColor(cr, shade({1, 1, 1}, 0.45), 0.5);
        cairo_fill(cr);
        ellipsePath(cr, 33, 44, rx, ry);
        fillShaded(cr, {1, 1, 1}, 5, 44 - ry, 44 + ry);
        // 13 to 18 is nearly the same proportion as 28 to 39, so the dot becomes round along with
        // the knob.
        ellipsePath(cr, 33, 44, 13, 18);
        setColor(cr, {1.0, 0.45, 0.7});
        cairo_fill(cr);
        gloss(cr, 33, 44 - ry * 0.55, rx * 0.45, ry * 0.15, 0.45);
    });
}

Surface makeToolPanel(int) {
    return renderFixed(768, 150, [](cairo_t* cr) {
        cairo_move_to(cr, 0, 30);
        // The control points at y 4 pull the edge up without its reaching them: halfway along, the
        // top is at y 10.5, which leaves room for the outline.
        cairo_curve_to(cr, 200, 4, 568, 4, 768, 30);
        cairo_line_to(cr, 768, 150);
        cairo_line_to(cr, 0, 150);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 150);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.75, 0.88);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.5, 0.75);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, {0.65, 0.3, 0.6});
        cairo_set_line_width(cr, 6);
        // The sides and bottom lie on the canvas edge, so only the inner 3 pixels of the outline
        // show there.
        cairo_stroke(cr);
        // Gives thirteen dots, from x 30 to x 750.
        for (int x = 30; x < 768; x += 60) {
            ellipsePath(cr, x, 120, 5, 5);
            setColor(cr, {1, 1, 1}, 0.5);
            cairo_fill(cr);
        }
    });
}

Surface makeNextScene(int) {
    return renderFixed(180, 110, [](cairo_t* cr) {
        pillFace(cr, 180, 110, {1.0, 0.55, 0.3});
        outlinedText(cr, "NEXT", 78, 52, 36, kWhite, kButtonInk, 6);
        // At size 42 the arrow covers about x 126 to 165, inside the pill's right end at 175.
        arrowRight(cr, 145, 52, 42);
        iconFill(cr);
    });
}

Surface makeDoneButton(int) {
    return renderFixed(110, 110, [](cairo_t* cr) {
        roundFace(cr, 110, 110, {0.35, 0.85, 0.45});
        // The tick stays an open line, so it is stroked; filling it would give a triangle.
        cairo_move_to(cr, 30, 56);
        cairo_line_to(cr, 48, 74);
        cairo_line_to(cr, 80, 36);
        iconStroke(cr, 11);
    });
}

Surface makeBackgroundButton(int) {
    return renderFixed(110, 104, [](cairo_t* cr) {
        roundFace(cr, 110, 104, {0.45, 0.75, 1.0});
        roundedRectPath(cr, 26, 30, 58, 44, 6);
        iconFill(cr);
        // The hills lie inside the white frame, which spans x 26 to 84 and y 30 to 74, and must be
        // painted after it.
        cairo_move_to(cr, 30, 70);
        cairo_line_to(cr, 46, 50);
        cairo_line_to(cr, 58, 62);
        cairo_line_to(cr, 66, 54);
        cairo_line_to(cr, 80, 70);
        cairo_close_path(cr);
        setColor(cr, {0.4, 0.8, 0.5});
        cairo_fill(cr);
        ellipsePath(cr, 70, 42, 6, 6);
        setColor(cr, {1, 0.8, 0.2});
        cairo_fill(cr);
        // Two round arrows say "switch".
        cairo_arc(cr, 55, 52, 40, -0.5, 0.3);
        iconStroke(cr, 4);
    });
}

Surface makeCameraButton(int) {
    return renderFixed(110, 104, [](cairo_t* cr) {
        roundFace(cr, 110, 104, {1.0, 0.55, 0.75});
        roundedRectPath(cr, 24, 36, 62, 42, 9);
        iconFill(cr);
        // The hump reaches 4 pixels into the body, so no gap shows between them.
        roundedRectPath(cr, 42, 28, 24, 12, 4);
        iconFill(cr);
        ellipsePath(cr, 55, 57, 13, 13);
        setColor(cr, kButtonInk);
        cairo_fill(cr);
        gloss(cr, 51, 53, 4, 3, 0.9);
    });
}

Surface makeShareButton(int) {
    return renderFixed(110, 104, [](cairo_t* cr) {
        roundFace(cr, 110, 104, {0.55, 0.5, 1.0});
        cairo_move_to(cr, 36, 52);
        cairo_line_to(cr, 72, 32);
        // A second move_to starts a separate line from the same left point, so one stroke paints
        // both arms with a shared rim.
        cairo_move_to(cr, 36, 52);
        cairo_line_to(cr, 72, 72);
        iconStroke(cr, 5);
        // The dots are centred on the ends of the arms and painted last to cover them.
        for (const auto& [x, y] : {std::pair{36, 52}, std::pair{72, 32}, std::pair{72, 72}}) {
            ellipsePath(cr, x, y, 10, 10);
            iconFill(cr);
        }
    });
}

}  // namespace assetgen
