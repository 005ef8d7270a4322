// The pictures a scene's build asks for, in the order it asks, read from the same tables the build
// walks: what the texture cache warms while the scene before it plays.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/picture_names.h"
#include "scenes/kit/category_nodes.h"
#include "scenes/kit/home_button.h"
#include "scenes/kit/hue_slider.h"
#include "scenes/kit/sprite_rows.h"

namespace kit {

using Pictures = std::vector<std::string>;

// The slider's track (its progress too) and thumb.
inline void addSliderPictures(Pictures& out) {
    out.insert(out.end(), {kSliderTrack, kSliderProgress, kSliderThumb});
}

inline void addHomePicture(Pictures& out) {
    out.emplace_back(kHomePicture);
}

// A row's picture: its own, or its category's part or button.
template <class S, class Category>
const char* rowPicture(const SpriteRow<S>& row, std::span<const Category> categories) {
    if (row.builds == RowBuilds::Own) return row.file;
    const Category& category = categories[static_cast<std::size_t>(row.category)];
    return row.builds == RowBuilds::CategoryButton ? category.button.picture
                                                   : category.part.picture;
}

template <class S, class Category>
void addRowPictures(Pictures& out, std::span<const SpriteRow<S>> rows,
                    std::span<const Category> categories) {
    for (const SpriteRow<S>& row : rows) out.emplace_back(rowPicture(row, categories));
}

// The category buttons in their build order.
template <class Category>
void addButtonPictures(Pictures& out, std::span<const int> order,
                       std::span<const Category> categories) {
    for (int index : order) {
        out.emplace_back(categories[static_cast<std::size_t>(index)].button.picture);
    }
}

// Every thumbnail, as the panel builds them: item by item, the categories in build order.
template <class Category>
void addThumbPictures(Pictures& out, std::span<const int> order,
                      std::span<const Category> categories) {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (int index : order) {
            out.push_back(
                numberedPicture(categories[static_cast<std::size_t>(index)].thumbPattern, n));
        }
    }
}

}  // namespace kit
