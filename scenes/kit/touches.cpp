// The touch-end line of the dressing scenes.
#include "scenes/kit/touches.h"

#include "engine/core/log.h"

namespace kit {

void logTouchEnded(const char* tag, engine::Vec2 p) {
    engine::logLine(engine::LogPriority::Debug, tag, "X==>%f,Y==%f", static_cast<double>(p.x),
                    static_cast<double>(p.y));
}

}  // namespace kit
