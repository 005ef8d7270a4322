// Reading a scene's own category table for what a visitor may see in it.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace kit {

// 0 (none open) and every category's code, in the table's order: what openCategory may hold.
template <class Category>
std::vector<int> openCodes(std::span<const Category> categories) {
    std::vector<int> codes{0};
    for (const Category& category : categories) codes.push_back(category.code);
    return codes;
}

// The highest slider part of the table: sliderPart runs from 0 (none) to it.
template <class Category>
int lastSliderPart(std::span<const Category> categories) {
    int last = 0;
    for (const Category& category : categories) last = std::max(last, category.sliderPart);
    return last;
}

}  // namespace kit
