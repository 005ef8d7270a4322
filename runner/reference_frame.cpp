// Converting between the reference frame and view pixels through the running view.
#include "runner/reference_frame.h"

#include <cmath>

#include "app/reference_frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/view.h"

namespace runner {

namespace {

// The script's points are converted in double precision.
constexpr double kReferenceWidth = kReferenceFrame.width;
constexpr double kReferenceHeight = kReferenceFrame.height;
constexpr int kMostDecimals = 12;

struct Mapping {
    double perUnitX = 1, perUnitY = 1;  // pixels per reference unit
    double frameHeight = 0;             // pixels; 0 without a view (then y is not flipped)
};

Mapping mapping() {
    engine::SceneManager& manager = engine::SceneManager::instance();
    engine::Size visible = manager.visibleSize();
    double refScaleX = visible.width > 0 ? visible.width / kReferenceWidth : 1.0;
    double refScaleY = visible.height > 0 ? visible.height / kReferenceHeight : 1.0;
    Mapping m;
    if (engine::View* view = manager.view()) {
        m.perUnitX = refScaleX * view->scale();
        m.perUnitY = refScaleY * view->scale();
        m.frameHeight = view->frameSize().height;
    } else {
        m.perUnitX = refScaleX;
        m.perUnitY = refScaleY;
    }
    return m;
}

float toPixelX(const Mapping& m, double x) {
    return static_cast<float>(x * m.perUnitX);
}
float toPixelY(const Mapping& m, double y) {
    return static_cast<float>(m.frameHeight > 0 ? m.frameHeight - y * m.perUnitY : y * m.perUnitY);
}

// The value with the fewest decimals near `exact` that `toPixel` turns into `target`.
template <class ToPixel>
double plainest(double exact, float target, ToPixel toPixel) {
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        double step = std::pow(10.0, decimals);
        double candidate = std::round(exact * step) / step;
        if (toPixel(candidate) == target) return candidate;
    }
    return exact;
}

}  // namespace

engine::Vec2 referenceToPixels(double x, double y) {
    Mapping m = mapping();
    return {toPixelX(m, x), toPixelY(m, y)};
}

ReferencePoint pixelsToReference(engine::Vec2 pixels) {
    Mapping m = mapping();
    double exactX = pixels.x / m.perUnitX;
    double exactY =
        m.frameHeight > 0 ? (m.frameHeight - pixels.y) / m.perUnitY : pixels.y / m.perUnitY;
    return {plainest(exactX, pixels.x, [&m](double x) { return toPixelX(m, x); }),
            plainest(exactY, pixels.y, [&m](double y) { return toPixelY(m, y); })};
}

}  // namespace runner
