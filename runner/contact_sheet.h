// One picture of many: the demo's shots side by side, each with its label.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace runner {

struct LabelledShot {
    std::string label;
    engine::Image image;
};

// A grid of thumbnails, at most `columns` a row, each `thumbWidth` pixels wide with its label
// underneath. Empty shots keep their cell (labelled, grey), so the numbering stays true.
engine::Image makeContactSheet(const std::vector<LabelledShot>& shots, int columns = 5,
                               int thumbWidth = 192);

// The same for `count` shots fetched one at a time as their cells are drawn and let go after,
// so a long run's shots are never all in memory together.
using ShotSource = std::function<LabelledShot(std::size_t index)>;
engine::Image makeContactSheet(std::size_t count, const ShotSource& shot, int columns = 5,
                               int thumbWidth = 192);

}  // namespace runner
