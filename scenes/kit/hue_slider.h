// The hue slider of both dressing scenes: a rainbow track turned upright, its value the hue in
// radians handed to the scene's valueChanged.
#pragma once

#include "app/scene_facade.h"
#include "engine/scene/slider.h"
#include "scenes/kit/dressing_scene.h"

namespace kit {

inline constexpr const char* kSliderTrack = "hue_slider.png";
inline constexpr const char* kSliderProgress = "hue_slider.png";
inline constexpr const char* kSliderThumb = "hue_slider_scroll_btn_sel.png";
inline constexpr int kSliderZ = 40;

// A scene's slider: the span its thumb is laid out over, where its value starts, what a drag may
// give, and where it waits until a tintable category is opened.
struct HueSliderSetup {
    float minimum, maximum;                // radians
    float start;                           // radians; set before valueChanged listens
    float minimumAllowed, maximumAllowed;  // radians
    engine::Vec2 parked;                   // reference frame
};

// How far beside the track's centre line a finger still takes the slider: 24 dp on a 5.5-inch
// 1080 x 1920 phone (about 400 dpi), where a design unit is 1920 / 1024 px and a dp 2.5 px.
inline constexpr float kFingerReach = 32;  // design units

// Whether one of the scene's own controls lies under a point of the world: the slider gives way
// to it.
bool controlUnder(engine::Layer& scene, const SceneFacade& facade, engine::Vec2 world);

// Builds the slider into scene.hueSlider with the settings in the game's order and adds it; the
// value-changed target is registered last, so the set-up itself reports nothing. Standing
// upright, it takes refScaleY along its length and refScaleX across it. A finger beside it reaches
// it unless one of the controls the scene's facade publishes is there. False only when the
// control cannot be made at all: a missing picture leaves it bare (the engine names it).
template <DressingScene S>
bool buildHueSlider(S& scene, const HueSliderSetup& setup, const SceneFacade& facade) {
    engine::Slider* slider = engine::Slider::create(kSliderTrack, kSliderProgress, kSliderThumb);
    scene.hueSlider = slider;
    if (!slider) return false;
    slider->setName("hueSlider");
    slider->setAnchor({0.5f, 1});
    slider->setMinimumValue(setup.minimum);
    slider->setMaximumValue(setup.maximum);
    slider->setValue(setup.start);
    slider->setMaximumAllowedValue(setup.maximumAllowed);
    slider->setMinimumAllowedValue(setup.minimumAllowed);
    slider->setPosition(scene.ref(setup.parked));
    slider->setRotation(90);
    slider->setScale(scene.refScaleY, scene.refScaleX);
    slider->setTouchReach(kFingerReach, [&scene, &facade](engine::Vec2 world) {
        return controlUnder(scene, facade, world);
    });
    slider->setValueChanged([&scene](engine::Slider* sender) { scene.valueChanged(sender); });
    scene.addChild(slider, kSliderZ);
    return true;
}

// Logs "Slide Method Value St =====  %f" under the scene's tag and returns the slider's value.
float reportHue(const char* tag, const engine::Slider& slider);

}  // namespace kit
