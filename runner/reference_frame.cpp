// Converting between the reference frame and view pixels through the running view.
#include "runner/reference_frame.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/platform/view.h"
#include "engine/scene/scene_manager.h"

namespace runner {

namespace {

constexpr float kReferenceWidth = 768;
constexpr float kReferenceHeight = 1024;

engine::Vec2 referenceScale() {
    engine::Size visible = engine::SceneManager::instance().visibleSize();
    if (visible.width <= 0 || visible.height <= 0) return {1, 1};
    return {visible.width / kReferenceWidth, visible.height / kReferenceHeight};
}

engine::Vec2 designToPixels(engine::Vec2 design) {
    engine::View* view = engine::SceneManager::instance().view();
    return view ? view->toPixels(design) : design;
}

std::size_t printedLength(float value) {
    char buf[32];
    return static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
}

// Among floats near `start` whose pixel (through `toPixel`) is exactly `target`, the one that
// prints shortest; `start` itself when none is.
template <class ToPixel>
float plainestPreimage(double start, float target, ToPixel toPixel) {
    float best = static_cast<float>(start);
    bool found = false;
    auto consider = [&](float candidate) {
        if (toPixel(candidate) != target) return;
        if (!found || printedLength(candidate) < printedLength(best)) best = candidate;
        found = true;
    };
    for (int decimals = 0; decimals <= 6; ++decimals) {
        double step = std::pow(10.0, decimals);
        consider(static_cast<float>(std::round(start * step) / step));
    }
    float near = static_cast<float>(start);
    consider(near);
    float up = near, down = near;
    for (int i = 0; i < 8; ++i) {
        consider(up = std::nextafter(up, INFINITY));
        consider(down = std::nextafter(down, -INFINITY));
    }
    return best;
}

}  // namespace

engine::Vec2 referenceToPixels(engine::Vec2 reference) {
    engine::Vec2 scale = referenceScale();
    return designToPixels({reference.x * scale.x, reference.y * scale.y});
}

engine::Vec2 pixelsToReference(engine::Vec2 pixels) {
    engine::Vec2 scale = referenceScale();
    engine::View* view = engine::SceneManager::instance().view();
    engine::Vec2 design = view ? view->toDesign(pixels) : pixels;
    float x = plainestPreimage(double(design.x) / scale.x, pixels.x, [](float r) {
        return referenceToPixels({r, 0}).x;
    });
    float y = plainestPreimage(double(design.y) / scale.y, pixels.y, [](float r) {
        return referenceToPixels({0, r}).y;
    });
    return {x, y};
}

}  // namespace runner
