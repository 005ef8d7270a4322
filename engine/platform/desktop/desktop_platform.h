// The desktop backend: an SDL2 window with a GL ES 2 context, real time at 60 frames a second.
//   window sized to the screen's shape, scaled to fit the display      yes
//   mouse as one finger (left button)                                   yes
//   Escape and Backspace as the back key                                yes
//   minimising / hiding the window as background and foreground        yes
//   closing the window ends the game                                    yes
//   real time on a 1/60 s beat                                          yes
//   resizing: the game keeps its shape, as large as fits, centred        yes
//   multi-touch, text input                                             no
#pragma once

#include <memory>

#include "engine/platform/platform.h"
#include "engine/platform/platform_backend.h"

namespace engine {

// Null, with one log line saying why, when no window can be opened.
std::unique_ptr<PlatformBackend> createDesktopBackend(const PlatformOptions& options);

}  // namespace engine
