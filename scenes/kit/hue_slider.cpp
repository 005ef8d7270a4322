// The slider's report line, the same in both dressing scenes.
#include "scenes/kit/hue_slider.h"

#include <vector>

#include "engine/core/log.h"
#include "scenes/kit/touches.h"

namespace kit {

bool controlUnder(engine::Layer& scene, const SceneFacade& facade, engine::Vec2 world) {
    // Asked afresh on each call, so the answer follows whatever the facade publishes at that
    // moment; an empty list gives false.
    std::vector<SceneControl> controls;
    facade.controls(scene, controls);
    // hits is given the point in the scene's own space, so the world point is converted once,
    // before the loop.
    const engine::Vec2 point = scene.toNodeSpace(world);
    for (const SceneControl& control : controls) {
        if (hits(control.node, point)) return true;
    }
    return false;
}

float reportHue(const char* tag, const engine::Slider& slider) {
    // Read once, so the number logged and the number returned are the same.
    const float value = slider.value();
    engine::logLine(engine::LogPriority::Debug, tag, "Slide Method Value St =====  %f",
                    static_cast<double>(value));
    return value;
}

}  // namespace kit
