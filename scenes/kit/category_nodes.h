// A dressing category's nodes: its button, its thumbnails and the part of the character it
// dresses, built from its row of the scene's category table and walked by everyone after.
#pragma once

#include <cstddef>
#include <span>

#include "engine/core/math.h"

namespace engine {
class Sprite;
}
class SpriteWithHue;

namespace kit {

inline constexpr int kItemsPerCategory = 15;  // items 1-15; entry 0 of a thumbnail array unused

// A category's thumbnails by item number.
using Thumbs = engine::Sprite * [kItemsPerCategory + 1];

// Category buttons stand with the thumbnails, over the panel's frame.
inline constexpr int kCategoryButtonZ = 10;

inline constexpr bool kPlainPart = false;
inline constexpr bool kHuePart = true;

// How a category's button first stands.
struct ButtonLook {
    const char* name;  // the node's name: the game's member
    const char* picture;
    engine::Vec2 place;  // reference frame
};

// How a category's part of the character first stands, before any item of it is put on.
struct PartLook {
    const char* name;  // the node's name: the game's member
    const char* picture;
    engine::Vec2 place;  // reference frame
    int z;
    bool shown;
    bool hue;  // a hue-shift sprite, whether or not the slider ever reaches it
};

// One category of a scene. `Row` is its row of the scene's table; it has at least `code` (the
// value of openCategory while its panel is open), `sliderPart` (0: the slider never tints it),
// `button` (a ButtonLook), `part` (a PartLook), `thumbName` (its thumbnails' node name prefix),
// `thumbPattern` and `itemPattern` (thumbnail n's and part picture n's names).
template <class Row>
struct CategoryNodes {
    const Row* row = nullptr;  // set before anything is built
    engine::Sprite* button = nullptr;
    Thumbs thumbs = {};
    engine::Sprite* part = nullptr;
    SpriteWithHue* hue = nullptr;  // the part again when it is a hue-shift sprite, else null
};

// Whether every row of a table declared with a row for each category is written: a row left out
// is all zeros, its code 0, which no category has.
template <class Row, std::size_t N>
constexpr bool everyRowWritten(const Row (&table)[N]) {
    for (const Row& row : table) {
        if (row.code == 0) return false;
    }
    return true;
}

// Whether a build order names each of a scene's `count` categories exactly once.
constexpr bool namesEachOnce(std::span<const int> order, int count) {
    if (order.size() != static_cast<std::size_t>(count)) return false;
    for (int index = 0; index < count; ++index) {
        int seen = 0;
        for (int named : order) seen += named == index ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}

// Ties each category's nodes to its row of the table, in the table's order.
template <class Nodes, std::size_t N, class Row>
void bindRows(Nodes (&categories)[N], const Row (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) categories[i].row = &table[i];
}

// The category whose part the slider tints while sliderPart is `part`; null for 0 and for a part
// no category has.
template <class Nodes, std::size_t N>
Nodes* tintedBy(Nodes (&categories)[N], int part) {
    for (Nodes& category : categories) {
        if (part != 0 && category.row->sliderPart == part) return &category;
    }
    return nullptr;
}

}  // namespace kit
