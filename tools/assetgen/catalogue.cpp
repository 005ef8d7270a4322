// The table from listed picture names to their makers, and the makers built from the character
// model: part pictures, thumbnails on cards and the category buttons.
#include <cmath>
#include <cstring>

#include "model.h"
#include "pictures.h"

namespace assetgen {

namespace {

using ModelDraw = void (*)(cairo_t*, int);

// The callbacks draw in model coordinates; the view and the point ref decide which stretch of the
// model lands in the picture.
Surface part(View view, Point ref, const std::function<void(cairo_t*)>& draw) {
    return renderPart(view, ref.x, ref.y, draw);
}

// Item pictures of the dress-up room, centred on the item point.
template <ModelDraw draw>
Surface dressItem(int n) {
    // The draw function is a template argument, so every instantiation is a plain function of one
    // int and fits the table's make field; only n has to be captured.
    return part(kDressView, kDressItemRef, [n](cairo_t* cr) { draw(cr, n); });
}

// Face pictures of the dress-up room, centred on the head point.
template <ModelDraw draw>
Surface dressFace(int n) {
    return part(kDressView, kDressHeadRef, [n](cairo_t* cr) { draw(cr, n); });
}

// Face pictures of the make-up close-up, centred on its head point.
template <ModelDraw draw>
Surface closeFace(int n) {
    return part(kCloseView, kCloseHeadRef, [n](cairo_t* cr) { draw(cr, n); });
}

// This and the next two give drawings that have no numbered variants the ModelDraw signature, so
// closeFace and dressFace can take them; the number is ignored.
void eyesOpen(cairo_t* cr, int) {
    drawEyeWhites(cr);
}
void eyesShut(cairo_t* cr, int) {
    drawClosedLids(cr);
}
void plainLashes(cairo_t* cr, int) {
    drawDefaultLashes(cr);
}

// The close-up's character: ears, tail and body in one picture, centred on its body point.
Surface closeBody(int) {
    return part(kCloseView, kCloseBodyRef, [](cairo_t* cr) {
        // Painted back to front: the body goes on last so that it covers the roots of the tail and
        // ears.
        drawTail(cr, 1);
        drawEars(cr);
        drawBody(cr);
    });
}

// Uses the same view and reference point as closeBody, so the two pictures line up when laid over
// each other. Changing the point in one needs the same change in the other.
Surface closeHair(int) {
    return part(kCloseView, kCloseBodyRef, [](cairo_t* cr) { drawHair(cr, 13); });
}

// Unlike closeBody this has no ears or tail. The ears are a picture of their own from dressEar,
// about the same point, and the tails are numbered items.
Surface dressBody(int) {
    return part(kDressView, kDressBodyRef, [](cairo_t* cr) { drawBody(cr); });
}

Surface dressEar(int) {
    return part(kDressView, kDressBodyRef, [](cairo_t* cr) { drawEars(cr); });
}

// The whole character as the title screen shows it, eyes open or shut.
void titleCharacter(cairo_t* cr, bool shut) {
    // The order is the layering, back to front: each call paints over what is already there, so
    // the face needs the body beneath it, the hair falls over the face and dress, and the horn
    // stands on the hair.
    drawTail(cr, 1);
    drawEars(cr);
    drawBody(cr);
    drawBlush(cr, 1);
    drawEyeWhites(cr);
    drawIrises(cr, 1);
    drawEyelashes(cr, 1);
    // The shut eyes are painted over the open ones: drawClosedLids lays skin over the whites and
    // irises, so it must come after them. The rest of the drawing is identical, so the two title
    // pictures differ only at the eyes.
    if (shut) drawClosedLids(cr);
    drawShoes(cr, 2);
    drawDress(cr, 1);
    drawNecklace(cr, 2);
    drawWings(cr, 1);
    drawHair(cr, 13);
    drawHorn(cr, 1);
}

Surface titleOpen(int) {
    return part(kTitleView, kTitleRef, [](cairo_t* cr) { titleCharacter(cr, false); });
}
Surface titleShut(int) {
    return part(kTitleView, kTitleRef, [](cairo_t* cr) { titleCharacter(cr, true); });
}

// A card the size of a panel slot with the item's picture on it.
constexpr int kThumbWidth = 112, kThumbHeight = 160;

// The picture is only borrowed; the caller keeps the owning Surface alive until the card is
// returned, as thumb does with its local item.
Surface card(int width, int height, Rgb tint, cairo_surface_t* picture, double inset) {
    return renderFixed(width, height, [&](cairo_t* cr) {
        // The shadow is drawn first and ends at height - 2, while the card face ends at height -
        // 6, so a strip of it shows below the card.
        roundedRectPath(cr, 4, 6, width - 8, height - 8, 18);
        setColor(cr, shade(tint, 0.45), 0.45);
        cairo_fill(cr);
        roundedRectPath(cr, 4, 3, width - 8, height - 9, 18);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
        const Rgb top = shade(tint, 1.8), bottom = shade(tint, 1.45);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, p);
        // The path is kept because the outline below strokes the same shape. The context holds its
        // own reference to the pattern, so it can be destroyed right after the fill.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, shade(tint, 0.6));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // The extra 3 centres the picture on the card face, which runs from 3 to height - 6. For a
        // 112 by 160 thumbnail with inset 14 the box is 84 by 129 starting at 14, so its middle is
        // 78.5, the same as the face's.
        paintFitted(cr, picture, inset, inset, width - 2 * inset, height - 2 * inset - 3);
    });
}

template <ModelDraw draw>
Surface thumb(int n) {
    // Two passes: the item is first rendered exactly as the dress-up room would show it, then that
    // picture is fitted into the card, so a thumbnail follows any change to the item's drawing.
    Surface item = part(kDressView, kDressItemRef, [n](cairo_t* cr) { draw(cr, n); });
    return card(kThumbWidth, kThumbHeight, {1.0, 0.75, 0.88}, item.get(), 14);
}

// Make-up thumbnails show the item on the eyes or cheeks it goes on.
void eyeThumb(cairo_t* cr, int n) {
    drawEyeWhites(cr);
    drawIrises(cr, n);
}
// The shadow fills the area behind the eye too, so the whites must be painted after it. The iris
// stays at item 1 so that only the shadow differs between thumbnails.
void shadowThumb(cairo_t* cr, int n) {
    drawEyeshadow(cr, n);
    drawEyeWhites(cr);
    drawIrises(cr, 1);
}
// The lashes go on last, over the whites and a fixed iris; n changes the lashes alone.
void lashThumb(cairo_t* cr, int n) {
    drawEyeWhites(cr);
    drawIrises(cr, 1);
    drawEyelashes(cr, n);
}
void blushThumb(cairo_t* cr, int n) {
    // One cheek, close up: a blush spot is small beside a whole face.
    ellipsePath(cr, kCheekRight.x, kCheekRight.y, 44, 44);
    fillOutlined(cr, kSkin, 4);
    // drawBlush paints both cheeks, and the clip keeps only what falls on the right one. Its
    // radius of 42 is two less than the disc's, so the blush stays off the rim. A clip can only be
    // narrowed, so the restore is what lifts it again.
    cairo_save(cr);
    ellipsePath(cr, kCheekRight.x, kCheekRight.y, 42, 42);
    cairo_clip(cr);
    drawBlush(cr, n);
    cairo_restore(cr);
}

template <ModelDraw draw>
Surface faceThumb(int n) {
    // Same two passes as thumb, but centred on the head point, since make-up sits on the face.
    Surface item = part(kDressView, kDressHeadRef, [n](cairo_t* cr) { draw(cr, n); });
    return card(kThumbWidth, kThumbHeight, {0.8, 0.75, 1.0}, item.get(), 12);
}

// Category buttons of the dress-up room: a card showing the category's first item.
template <ModelDraw draw, int item>
Surface categoryButton(int) {
    // Both the drawing and the item are template arguments, so the lambda captures nothing and the
    // int parameter goes unused. The table picks the item for each button, for example 1 for hair
    // and 2 for wings.
    Surface picture = part(kDressView, kDressItemRef, [](cairo_t* cr) { draw(cr, item); });
    return card(124, 104, {0.55, 0.8, 1.0}, picture.get(), 12);
}

// Category buttons of the make-up carousel.
template <ModelDraw draw, int item>
Surface deskButton(int) {
    // Takes the same helpers as the make-up thumbnails, such as eyeThumb and lashThumb, so a
    // button and its thumbnails show an item in the same way.
    Surface picture = part(kDressView, kDressHeadRef, [](cairo_t* cr) { draw(cr, item); });
    return card(220, 130, {1.0, 0.7, 0.85}, picture.get(), 16);
}

// The eyeshadow and blush buttons show the make-up itself: a palette, a compact with a brush.
Surface paletteDesk(int) {
    return renderFixed(220, 130, [](cairo_t* cr) {
        roundedRectPath(cr, 8, 10, 204, 112, 22);
        // The last two numbers are the shape's top and bottom edges, here 10 and 10 + 112; they
        // have to follow the rectangle when it is moved or resized.
        fillShaded(cr, {1.0, 0.7, 0.85}, 5, 10, 122);
        roundedRectPath(cr, 22, 24, 176, 84, 14);
        fillOutlined(cr, {0.35, 0.2, 0.4}, 0);
        for (int i = 0; i < 4; ++i) {
            // Pans of radius 17 stand 43 apart at x = 46, 89, 132 and 175, so the last one ends at
            // 192, inside the tray's right edge at 198.
            ellipsePath(cr, 46 + i * 43, 66, 17, 17);
            // The turn of 300 is the one drawEyeshadow uses, so the pans show the base colours of
            // eyeshadows 1 to 4. Change both together.
            fillShaded(cr, itemColor(i + 1, 300), 3, 49, 83);
            gloss(cr, 41 + i * 43, 60, 6, 3, 0.6);
        }
    });
}

Surface blushDesk(int) {
    return renderFixed(220, 130, [](cairo_t* cr) {
        roundedRectPath(cr, 8, 10, 204, 112, 22);
        fillShaded(cr, {1.0, 0.7, 0.85}, 5, 10, 122);
        ellipsePath(cr, 82, 66, 48, 44);
        fillShaded(cr, {0.85, 0.8, 0.9}, 5, 22, 110);
        // The pan shares its centre with the case and is 12 smaller each way, which leaves an even
        // rim.
        ellipsePath(cr, 82, 66, 36, 32);
        fillShaded(cr, {1.0, 0.45, 0.6}, 0, 34, 98);
        gloss(cr, 70, 54, 12, 6, 0.5);
        // The brush: a handle and a fluffy tip.
        cairo_move_to(cr, 150, 110);
        cairo_line_to(cr, 178, 42);
        setColor(cr, {0.5, 0.25, 0.45});
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
        // cairo_stroke clears the path, so the handle's line is laid again. The stroke of 9 over
        // the one of 16 leaves a dark edge of 3.5 on either side.
        cairo_move_to(cr, 150, 110);
        cairo_line_to(cr, 178, 42);
        setColor(cr, {0.95, 0.55, 0.8});
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        // Drawn after the handle so that the tip hides its upper end.
        ellipsePath(cr, 184, 32, 18, 22);
        fillShaded(cr, {1.0, 0.8, 0.88}, 4, 10, 54);
    });
}

struct CatalogueEntry {
    // Compared as plain text: a %d here is two literal characters, not a number to be parsed.
    const char* pattern;
    // Receives the picture's number; makers of single pictures ignore it.
    PictureMaker make;
};

// Matching is exact and case-sensitive, so the odd spellings and mixed capitals are part of the
// keys, and tidying one would make its lookup fail. In names such as Ozi_Ear_1.png the digit is
// fixed text, and the maker ignores its argument.
constexpr CatalogueEntry kCatalogue[] = {
    // Title screen.
    {"mainscreen_bg.png", makeTitleBackground},
    {"mainscreen_title.png", makeTitleArt},
    {"mainscreen_charector_2.png", titleOpen},
    {"mainscreen_charector_22.png", titleShut},
    {"mainscreen_play_btn.png", makePlayButton},
    {"more.png", makeMoreButton},
    {"star.png", makeRateButton},
    {"music_on.png", makeMusicOn},
    {"music_off.png", makeMusicOff},
    // Shared controls.
    {"home.png", makeHomeButton},
    {"next_btn.png", makeNextArrow},
    {"prev_btn.png", makePrevArrow},
    {"dressup_side_pnl.png", makeSidePanel},
    {"dressup_up.png", makeUpArrow},
    {"dressup_down.png", makeDownArrow},
    {"hue_slider.png", makeHueTrack},
    {"hue_slider_scroll_btn_sel.png", makeHueThumb},
    // Make-up room.
    {"ozi_makeup_bg.png", makeMakeupBackground},
    {"spasection_toolpanel.png", makeToolPanel},
    {"next.png", makeNextScene},
    {"eye_desk.png", deskButton<eyeThumb, 1>},
    {"eye_shadow.png", paletteDesk},
    {"eyelesh_desk.png", deskButton<lashThumb, 4>},
    {"makeup_desk.png", blushDesk},
    {"ozi_Makeup_Char.png", closeBody},
    {"ozi_Makeup_Hair.png", closeHair},
    {"ozi_Makeup_white_eye.png", closeFace<eyesOpen>},
    {"ozi_Makeup_close_eye.png", closeFace<eyesShut>},
    {"ozi_Makeup_eyelash.png", closeFace<plainLashes>},
    {"ozi_makeup_eye_%d.png", closeFace<drawIrises>},
    {"ozi_makeup_shadow_%d.png", closeFace<drawEyeshadow>},
    {"ozi_makeup_eyelash_%d.png", closeFace<drawEyelashes>},
    {"ozi_makeup_blush_%d.png", closeFace<drawBlush>},
    {"ozi_eye_thumb_%d.png", faceThumb<eyeThumb>},
    {"ozi_shadow_thumb_%d.png", faceThumb<shadowThumb>},
    {"ozi_eyelash_thumb_%d.png", faceThumb<lashThumb>},
    {"ozi_blush_thumb_%d.png", faceThumb<blushThumb>},
    // Dress-up room.
    {"ozi_dressup_bg.png", makeDressupBackground},
    {"Ozi_Ear_1.png", dressEar},
    {"Ozi_Char_1.png", dressBody},
    {"ozi_dressup_white_eye.png", dressFace<eyesOpen>},
    {"ozi_dressup_close_eye.png", dressFace<eyesShut>},
    {"ozi_dressup_eye_%d.png", dressFace<drawIrises>},
    {"ozi_dressup_eyeshadow_%d.png", dressFace<drawEyeshadow>},
    {"ozi_dressup_eyelash_%d.png", dressFace<drawEyelashes>},
    {"ozi_dressup_blush_%d.png", dressFace<drawBlush>},
    {"ozi_dressup_hair_%d.png", dressItem<drawHair>},
    {"ozi_dressup_dress_%d.png", dressItem<drawDress>},
    {"ozi_dressup_necklace_%d.png", dressItem<drawNecklace>},
    {"ozi_dressup_horn_%d.png", dressItem<drawHorn>},
    {"ozi_dressip_tail_%d.png", dressItem<drawTail>},
    {"ozi_dressup_wings_%d.png", dressItem<drawWings>},
    {"ozi_dressup_shoes_%d.png", dressItem<drawShoes>},
    {"ozi_hair_btn.png", categoryButton<drawHair, 1>},
    {"ozi_dress_btn.png", categoryButton<drawDress, 1>},
    {"ozi_necklace_btn.png", categoryButton<drawNecklace, 2>},
    {"ozi_horn_btn.png", categoryButton<drawHorn, 1>},
    {"ozi_tail_btn.png", categoryButton<drawTail, 1>},
    {"ozi_wings_btn.png", categoryButton<drawWings, 2>},
    {"ozi_shoes_btn.png", categoryButton<drawShoePair, 1>},
    {"ozi_hair_thumb_%d.png", thumb<drawHair>},
    {"ozi_dress_thumb_%d.png", thumb<drawDress>},
    {"ozi_necklace_thumb_%d.png", thumb<drawNecklace>},
    {"ozi_horn_thumb_%d.png", thumb<drawHorn>},
    {"ozi_tail_thumb_%d.png", thumb<drawTail>},
    {"ozi_wings_thumb_%d.png", thumb<drawWings>},
    {"ozi_shoes_thumb_%d.png", thumb<drawShoePair>},
    {"right.png", makeDoneButton},
    // Showcase.
    {"BG_BTN.png", makeBackgroundButton},
    {"camera.png", makeCameraButton},
    {"share.png", makeShareButton},
    {"Show_BG_%d.png", makeShowBackground},
};

}  // namespace

// Expects the pattern, not a finished file name: "ozi_dressup_hair_%d.png" is found,
// "ozi_dressup_hair_3.png" is not.
PictureMaker findPictureMaker(const std::string& pattern) {
    for (const CatalogueEntry& e : kCatalogue)
        if (pattern == e.pattern) return e.make;
    // An unknown pattern gives null, so the caller has to test the result before calling it.
    return nullptr;
}

}  // namespace assetgen
