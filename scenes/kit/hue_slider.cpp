// The slider's report line, the same in both dressing scenes.
#include "scenes/kit/hue_slider.h"

#include "engine/core/log.h"

namespace kit {

float reportHue(const char* tag, const engine::Slider& slider) {
    const float value = slider.value();
    engine::logLine(engine::LogPriority::Debug, tag, "Slide Method Value St =====  %f",
                    static_cast<double>(value));
    return value;
}

}  // namespace kit
