// The one character model, in dress-up reference coordinates (768 x 1024 units, y up), and the
// views and reference points through which the scenes show it.
#pragma once

#include <cairo.h>

#include "paint.h"

namespace assetgen {

struct Point {
    double x, y;
};

// The dress-up scene shows the model as it is.
constexpr View kDressView{0, 0, 1};
// The make-up close-up enlarges it by 1.2: the scene draws the dress-up horn picture at (548, 458)
// scaled 1.2, which puts the dress-up item point (401, 547) there.
constexpr View kCloseView{548 - 1.2 * 401, 458 - 1.2 * 547, 1.2};
// The title screen shows the whole character at the left, clear of the play button.
constexpr View kTitleView{-45, -10, 0.75};

// Reference points the scenes centre each group of pictures on.
constexpr Point kDressHeadRef{236, 685};
constexpr Point kDressItemRef{401, 547};
constexpr Point kDressBodyRef{384, 512};
constexpr Point kCloseHeadRef{371, 601};
constexpr Point kCloseBodyRef{500, 312};
constexpr Point kTitleRef{500, 250};

// Landmarks of the model.
constexpr Point kHead{240, 700};
constexpr double kHeadRx = 118, kHeadRy = 108;
constexpr Point kEyeLeft{196, 694};
constexpr Point kEyeRight{284, 694};
constexpr double kEyeRx = 29, kEyeRy = 37;
constexpr Point kCheekLeft{163, 648};
constexpr Point kCheekRight{318, 648};
constexpr Point kBody{420, 468};
constexpr double kBodyRx = 152, kBodyRy = 122;
constexpr Point kHornBase{226, 796};
constexpr Point kTailRoot{560, 470};
constexpr Point kWingRoot{410, 548};
// Feet, far ones first (they are drawn behind).
constexpr Point kFeet[4] = {{348, 212}, {542, 212}, {300, 206}, {494, 206}};
constexpr double kLegTop = 400, kLegHalfWidth = 23;

constexpr Rgb kSkin{0.99, 0.93, 0.97};
constexpr Rgb kInk{0.33, 0.18, 0.36};
constexpr double kOutline = 5;

// Body parts that never change.
void drawEars(cairo_t* cr);
void drawBody(cairo_t* cr);  // legs, body, neck, head, face features
void drawEyeWhites(cairo_t* cr);
void drawClosedLids(cairo_t* cr);
// The plain lash line the make-up room starts with.
void drawDefaultLashes(cairo_t* cr);

// Items, numbered 1 to 15.
void drawIrises(cairo_t* cr, int item);
void drawEyeshadow(cairo_t* cr, int item);
void drawEyelashes(cairo_t* cr, int item);
void drawBlush(cairo_t* cr, int item);
void drawHair(cairo_t* cr, int item);
void drawDress(cairo_t* cr, int item);
void drawNecklace(cairo_t* cr, int item);
void drawHorn(cairo_t* cr, int item);
void drawTail(cairo_t* cr, int item);
void drawWings(cairo_t* cr, int item);
void drawShoes(cairo_t* cr, int item);
// Two shoes side by side, large enough to read on a thumbnail.
void drawShoePair(cairo_t* cr, int item);

// A saturated colour of item n of a category, turned by `turn` degrees so categories differ.
Rgb itemColor(int item, double turn = 0);

}  // namespace assetgen
