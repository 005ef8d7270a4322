// The view's frame and the fixed-height design resolution.
#include "engine/scene/view.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
View* gScreen = nullptr;
}

View* View::create(const std::string& title) {
    if (!gScreen) {
        ENGINE_WARN("no platform is running to make the view \"%s\"", title.c_str());
        return nullptr;
    }
    return createWithFrame(title, gScreen->frameSize());
}

View* View::screen() {
    return gScreen;
}

void View::setScreen(View* view) {
    gScreen = view;
}

View* View::createWithFrame(const std::string& title, Size framePixels) {
    return makeAutoreleased<View>(title, framePixels);
}

bool View::init(const std::string& title, Size framePixels) {
    title_ = title;
    setFrameSize(framePixels);
    return true;
}

void View::setFrameSize(Size pixels) {
    frame_ = pixels;
    applyPolicy();
}

void View::setDesignResolution(float width, float height, ResolutionPolicy /*policy*/) {
    requested_ = {width, height};
    applyPolicy();
}

void View::applyPolicy() {
    if (requested_.height <= 0 || frame_.height <= 0) {
        // No design resolution yet: one design unit a pixel.
        design_ = requested_.height > 0 ? requested_ : frame_;
        scale_ = 1;
        return;
    }
    scale_ = frame_.height / requested_.height;
    // Worked in doubles so that a whole width (1080 px at 1.875) does not round up by a hair.
    const double width = static_cast<double>(frame_.width) * requested_.height / frame_.height;
    design_ = {static_cast<float>(std::ceil(width - 1e-9)), requested_.height};
}

Vec2 View::toDesign(Vec2 viewPixels) const {
    return {viewPixels.x / scale_, (frame_.height - viewPixels.y) / scale_};
}

Vec2 View::toPixels(Vec2 design) const {
    return {design.x * scale_, frame_.height - design.y * scale_};
}

}  // namespace engine
