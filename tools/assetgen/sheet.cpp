// The contact sheet: the character assembled in each scene's layout, then every picture in a
// labelled cell.
#include "sheet.h"

#include <cmath>

#include "effects.h"
#include "model.h"
#include "pictures.h"

namespace assetgen {

namespace {

// Draws one tall page for checking the pictures by eye: four half-size scenes side by side, then a
// row of dressed characters for each layer with items, then a grid of labelled cells.
// writeContactSheet works out the heights of these blocks first and paints them all in one
// renderFixed call. The tables hold centres in the 768 by 1024 reference frame with y up, and the
// drawing functions turn them over with 1024 - y. Pictures come from findPictureMaker and are made
// afresh each time they are drawn.
constexpr int kCell = 150, kColumns = 16, kLabel = 18;
// These are 768 by 1024 halved, and have to change together with the 0.5 scale in drawScene.
constexpr int kSceneWidth = 384, kSceneHeight = 512;  // scenes at half size

// Pictures drawn at the spot a scene centres them on (reference frame, y up), scaled by `scale`.
struct Placed {
    // The key given to findPictureMaker as it stands, with any %d left in; the number travels
    // separately.
    const char* name;
    // Passed to the maker; the tables use 0 for names without a %d.
    int number;
    // x and y are the picture's centre, not a corner, and `scale` grows it about that centre.
    double x, y, scale;
};

// The make-up close-up with its defaults and a few items on, in the scene's drawing order.
constexpr Placed kCloseUp[] = {
    {"ozi_makeup_bg.png", 0, 384, 512, 1},
    {"ozi_Makeup_Char.png", 0, 500, 312, 1},
    {"ozi_makeup_shadow_%d.png", 3, 371, 601, 1},
    {"ozi_Makeup_white_eye.png", 0, 371, 601, 1},
    {"ozi_makeup_blush_%d.png", 2, 371, 601, 1},
    {"ozi_makeup_eye_%d.png", 4, 371, 601, 1},
    {"ozi_makeup_eyelash_%d.png", 5, 371, 601, 1},
    {"ozi_Makeup_Hair.png", 0, 500, 312, 1},
    {"ozi_dressup_horn_%d.png", 6, 548, 458, 1.2},
    {"spasection_toolpanel.png", 0, 384, 75, 1},
    {"dressup_side_pnl.png", 0, 695, 522, 1},
    {"ozi_eye_thumb_%d.png", 4, 710, 700, 1},
    {"ozi_eye_thumb_%d.png", 5, 710, 520, 1},
    {"ozi_eye_thumb_%d.png", 6, 710, 340, 1},
    {"dressup_up.png", 0, 709.5, 830, 1},
    {"dressup_down.png", 0, 709.5, 210, 1},
    {"next_btn.png", 0, 714, 75, 1},
    {"prev_btn.png", 0, 55, 75, 1},
    {"eye_desk.png", 0, 384, 70, 1},
    {"home.png", 0, 74, 812, 1},
    {"next.png", 0, 600, 850, 1},
};

// The dress-up room with items on, in the scene's z-order.
constexpr Placed kDressUp[] = {
    {"ozi_dressup_bg.png", 0, 384, 512, 1},
    {"Ozi_Ear_1.png", 0, 384, 512, 1},
    {"ozi_dressip_tail_%d.png", 3, 401, 547, 1},
    {"Ozi_Char_1.png", 0, 384, 512, 1},
    {"ozi_dressup_blush_%d.png", 2, 236, 685, 1},
    {"ozi_dressup_eyeshadow_%d.png", 3, 236, 685, 1},
    {"ozi_dressup_white_eye.png", 0, 236, 685, 1},
    {"ozi_dressup_eye_%d.png", 4, 236, 685, 1},
    {"ozi_dressup_eyelash_%d.png", 5, 236, 685, 1},
    {"ozi_dressup_shoes_%d.png", 2, 401, 547, 1},
    {"ozi_dressup_dress_%d.png", 3, 401, 547, 1},
    {"ozi_dressup_necklace_%d.png", 2, 401, 547, 1},
    {"ozi_dressup_wings_%d.png", 2, 401, 547, 1},
    {"ozi_dressup_hair_%d.png", 13, 401, 547, 1},
    {"ozi_dressup_horn_%d.png", 1, 401, 547, 1},
    {"dressup_side_pnl.png", 0, 700, 522, 1},
    {"ozi_hair_thumb_%d.png", 1, 710, 700, 1},
    {"ozi_hair_thumb_%d.png", 2, 710, 520, 1},
    {"ozi_hair_thumb_%d.png", 3, 710, 340, 1},
    {"dressup_up.png", 0, 709.5, 820, 1},
    {"dressup_down.png", 0, 709.5, 223, 1},
    {"prev_btn.png", 0, 58, 60, 1},
    {"next_btn.png", 0, 710, 60, 1},
    {"ozi_hair_btn.png", 0, 174, 60, 1},
    {"ozi_dress_btn.png", 0, 314, 60, 1},
    {"ozi_necklace_btn.png", 0, 454, 60, 1},
    {"ozi_horn_btn.png", 0, 594, 60, 1},
    {"right.png", 0, 68, 250, 1},
    {"home.png", 0, 64, 862, 1},
};

// The title screen at rest.
constexpr Placed kTitle[] = {
    {"mainscreen_bg.png", 0, 384, 512, 1},
    {"mainscreen_charector_2.png", 0, 500, 250, 1},
    {"mainscreen_title.png", 0, 380, 820, 1},
    {"mainscreen_play_btn.png", 0, 550, 300, 1},
    {"more.png", 0, 70, 70, 1},
    {"star.png", 0, 700, 70, 1},
    {"music_on.png", 0, 384, 70, 1},
};

// The showcase with its buttons.
constexpr Placed kShowcase[] = {
    {"Show_BG_%d.png", 2, 384, 512, 1},
    {"Ozi_Ear_1.png", 0, 384, 512, 1},
    {"ozi_dressip_tail_%d.png", 5, 401, 547, 1},
    {"Ozi_Char_1.png", 0, 384, 512, 1},
    {"ozi_dressup_white_eye.png", 0, 236, 685, 1},
    {"ozi_dressup_eye_%d.png", 2, 236, 685, 1},
    {"ozi_dressup_eyelash_%d.png", 1, 236, 685, 1},
    {"ozi_dressup_shoes_%d.png", 4, 401, 547, 1},
    {"ozi_dressup_dress_%d.png", 5, 401, 547, 1},
    {"ozi_dressup_wings_%d.png", 4, 401, 547, 1},
    {"ozi_dressup_hair_%d.png", 2, 401, 547, 1},
    {"ozi_dressup_horn_%d.png", 3, 401, 547, 1},
    {"BG_BTN.png", 0, 700, 800, 1},
    {"camera.png", 0, 700, 680, 1},
    {"share.png", 0, 700, 560, 1},
    {"home.png", 0, 64, 862, 1},
};

// The dress-up character's layers back to front; `item` 0 leaves a layer off, and the row of
// characters below puts each category's items on in turn.
struct Layer {
    // Looked up with its %d unexpanded, like the names in Placed.
    const char* pattern;
    int defaultItem;  // -1: a single picture, always on
    double x, y;
};

// Array order is painting order, and the index is what drawDressedCharacter takes as `chosen`. A
// default of 0 still earns the layer a row of its own; only the -1 entries are left out of the
// rows.
constexpr Layer kLayers[] = {
    {"ozi_dressip_tail_%d.png", 1, 401, 547},
    {"Ozi_Ear_1.png", -1, 384, 512},
    {"Ozi_Char_1.png", -1, 384, 512},
    {"ozi_dressup_blush_%d.png", 0, 236, 685},
    {"ozi_dressup_eyeshadow_%d.png", 0, 236, 685},
    {"ozi_dressup_white_eye.png", -1, 236, 685},
    {"ozi_dressup_eye_%d.png", 1, 236, 685},
    {"ozi_dressup_eyelash_%d.png", 1, 236, 685},
    {"ozi_dressup_shoes_%d.png", 0, 401, 547},
    {"ozi_dressup_dress_%d.png", 0, 401, 547},
    {"ozi_dressup_necklace_%d.png", 0, 401, 547},
    {"ozi_dressup_wings_%d.png", 0, 401, 547},
    {"ozi_dressup_hair_%d.png", 13, 401, 547},
    {"ozi_dressup_horn_%d.png", 1, 401, 547},
};

// Draws the character with item `item` of the layer `chosen`, into a cell whose top-left is
// (left, top), showing the reference-frame area x 100 to 700, y 150 to 950 at a quarter size.
void drawDressedCharacter(cairo_t* cr, size_t chosen, int item, double left, double top) {
    cairo_save(cr);
    // 150 by 200 is the 600 by 800 reference area at a quarter size. The clip keeps parts outside
    // it, such as wide wings, from spilling into neighbouring cells.
    cairo_rectangle(cr, left, top, 150, 200);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.97);
    cairo_paint(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, 0.25, 0.25);
    // Runs after the scale, so it counts in reference units: the point x 100, y 950, which is 74
    // from the top, lands on the cell's corner.
    cairo_translate(cr, -100, -(1024 - 950));
    for (size_t i = 0; i < std::size(kLayers); ++i) {
        const Layer& l = kLayers[i];
        // Only the chosen layer departs from its default, so a row shows one category changing on
        // an otherwise constant character.
        const int n = i == chosen ? item : l.defaultItem;
        if (n == 0) continue;
        PictureMaker make = findPictureMaker(l.pattern);
        // A single picture is marked -1 in the table, but its maker is given 0.
        Surface s = make(n < 0 ? 0 : n);
        // Turns the centre into a top-left corner and flips y. A 768 by 1024 picture centred on
        // (384, 512) starts at (0, 0).
        cairo_set_source_surface(cr, s.get(), l.x - cairo_image_surface_get_width(s.get()) / 2.0,
                                 1024 - l.y - cairo_image_surface_get_height(s.get()) / 2.0);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// Textures are made from their name, pictures from their pattern and number. The result is null
// when no maker is found, and the caller checks for that.
Surface picture(const std::vector<AssetEntry>& entries, const AssetEntry& e) {
    (void)entries;
    if (e.kind == AssetKind::Texture) return makeParticleTexture(e.name);
    PictureMaker make = findPictureMaker(e.pattern);
    return make ? make(e.number) : nullptr;
}

// Paints `n` placed pictures in table order into a clipped half-size frame, then writes the title
// below it.
void drawScene(cairo_t* cr, const std::vector<AssetEntry>& entries, const Placed* items, size_t n,
               double left, double top, const char* title) {
    cairo_save(cr);
    cairo_rectangle(cr, left, top, kSceneWidth, kSceneHeight);
    cairo_clip(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, 0.5, 0.5);
    for (size_t i = 0; i < n; ++i) {
        const Placed& p = items[i];
        PictureMaker make = findPictureMaker(p.name);
        // A name without a maker is left out and the rest of the scene is still drawn.
        if (!make) continue;
        Surface s = make(p.number);
        const double w = cairo_image_surface_get_width(s.get());
        const double h = cairo_image_surface_get_height(s.get());
        // Each picture gets its own save and restore, otherwise its shift and scale would carry
        // over to the next one.
        cairo_save(cr);
        // Reference frame is y up; the sheet is y down. Bottom-anchored panel: centre it at y 75.
        cairo_translate(cr, p.x, 1024 - p.y);
        // The origin is already at the picture's centre, and the source is offset by half its
        // size, so scaling leaves the centre in place.
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, s.get(), -w / 2, -h / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    (void)entries;
    // Drawn after the restore, because inside the clip a title below the frame would be cut away.
    outlinedText(cr, title, left + kSceneWidth / 2.0, top + kSceneHeight + 14, 16, {1, 1, 1},
                 {0.2, 0.1, 0.2}, 3);
}

}  // namespace

// Returns false and sets `error` only when the PNG cannot be written; an entry that has no picture
// does not stop the sheet.
bool writeContactSheet(const std::vector<AssetEntry>& entries, const std::string& path,
                       std::string& error) {
    // Points into `entries`, which outlives the call, so nothing is copied.
    std::vector<const AssetEntry*> pictures;
    for (const AssetEntry& e : entries)
        if (e.kind == AssetKind::Picture || e.kind == AssetKind::Texture) pictures.push_back(&e);
    // Rounds up, so a part-filled last row still gets its height: 33 pictures give 48 / 16 = 3
    // rows, and none give 0.
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    std::vector<size_t> itemLayers;
    for (size_t i = 0; i < std::size(kLayers); ++i)
        if (kLayers[i].defaultItem >= 0) itemLayers.push_back(i);
    // 206 is a 200 high character cell plus a gap of 6; the row loop below steps by the same
    // amount.
    const int dressedHeight = static_cast<int>(itemLayers.size()) * 206;
    // The 40 makes room for the scene titles, and this total is also where the picture grid
    // begins.
    const int scenesHeight = kSceneHeight + 40 + dressedHeight;
    // The width of 2400 also has to hold the fifteen characters in a row, whose last cell ends at
    // 10 + 14 * 156 + 150 = 2344.
    const int width = kColumns * kCell, height = scenesHeight + rows * (kCell + kLabel) + 10;
    Surface sheet = renderFixed(width, height, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.42, 0.4, 0.46);
        cairo_paint(cr);
        const struct {
            const Placed* items;
            size_t n;
            const char* title;
        } scenes[] = {{kTitle, std::size(kTitle), "title"},
                      {kCloseUp, std::size(kCloseUp), "make-up close-up"},
                      {kDressUp, std::size(kDressUp), "dress-up"},
                      {kShowcase, std::size(kShowcase), "showcase"}};
        for (int i = 0; i < 4; ++i)
            drawScene(cr, entries, scenes[i].items, scenes[i].n, 10 + i * (kSceneWidth + 20), 6,
                      scenes[i].title);
        for (size_t row = 0; row < itemLayers.size(); ++row)
            for (int n = 1; n <= 15; ++n)
                drawDressedCharacter(cr, itemLayers[row], n, 10 + (n - 1) * 156,
                                     kSceneHeight + 40 + row * 206);
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Fills the grid row by row: i = 17 goes to column 1 of row 1, so x is 150 and y is
            // 168 below the top of the grid.
            const double x = (i % kColumns) * kCell,
                         y = scenesHeight + (i / kColumns) * (kCell + kLabel);
            // A checker shows where a picture is transparent.
            for (int cy = 0; cy < kCell - 8; cy += 12)
                for (int cx = 0; cx < kCell - 8; cx += 12) {
                    cairo_rectangle(cr, x + 4 + cx, y + 4 + cy, 12, 12);
                    // The parity of column plus row alternates the two greys in both directions.
                    const bool dark = ((cx + cy) / 12) % 2;
                    cairo_set_source_rgb(cr, dark ? 0.78 : 0.88, dark ? 0.78 : 0.88,
                                         dark ? 0.8 : 0.9);
                    cairo_fill(cr);
                }
            Surface s = picture(entries, *pictures[i]);
            // Without a picture the cell keeps its checker and label, so the gap shows on the
            // sheet.
            if (s) {
                const double w = cairo_image_surface_get_width(s.get());
                const double h = cairo_image_surface_get_height(s.get());
                // Shrinks to fit 140 but does not enlarge: a 768 by 1024 picture gets about 0.137
                // and becomes 105 by 140, while a 40 by 40 one stays as it is.
                const double k = std::min(1.0, (kCell - 10) / std::max(w, h));
                cairo_save(cr);
                // Centres the scaled picture on the checker, so the margins are worked out from w
                // * k and h * k.
                cairo_translate(cr, x + kCell / 2.0 - w * k / 2,
                                y + 4 + (kCell - 8) / 2.0 - h * k / 2);
                cairo_scale(cr, k, k);
                cairo_set_source_surface(cr, s.get(), 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_save(cr);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
            cairo_set_source_rgb(cr, 1, 1, 1);
            // The text baseline falls in the strip of kLabel that each grid row adds under its
            // cell.
            cairo_move_to(cr, x + 4, y + kCell + 8);
            cairo_show_text(cr, pictures[i]->name.c_str());
            cairo_restore(cr);
        }
    });
    if (!writePng(sheet.get(), path)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace assetgen
