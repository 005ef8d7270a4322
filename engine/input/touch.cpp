// Touch locations in design units, through the running view.
#include "engine/input/touch.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/view.h"

namespace engine {

namespace {
Vec2 toDesign(Vec2 pixels) {
    View* view = SceneManager::instance().view();
    return view ? view->toDesign(pixels) : pixels;
}
}  // namespace

Vec2 Touch::location() const {
    return toDesign(viewLocation);
}
Vec2 Touch::startLocation() const {
    return toDesign(startViewLocation);
}

}  // namespace engine
