// The browser backend: the page's canvas with a WebGL 1 context, the browser's animation frames.
//   canvas at the size the page gave it (the device's own pixels)        yes
//   animation frames, real time                                           yes
//   touch: the first finger is the game's; the others wait till it lifts  yes
//   mouse as one finger (left button)                                     yes
//   Escape, Backspace and the browser's own back as the back key          yes
//   the page hidden / shown as background and foreground                  yes
//   a phone held sideways as background (the page tells it)               yes
//   a lost WebGL context brought back, the game where it was              yes
//   multi-touch, text input                                               no
#pragma once

#include <memory>

#include "engine/platform/platform.h"
#include "engine/platform/platform_backend.h"

namespace engine {

// Null, with one log line saying why, when the page has no canvas or no WebGL.
std::unique_ptr<PlatformBackend> createBrowserBackend(const PlatformOptions& options);

// A WebGL 1 context on the page's canvas, resized to the surface: what a scripted (headless)
// run in a page draws with.
GraphicsFactory webglGraphics();

// Runs the platform's frames on the browser's animation frames from now on, until the game ends.
// It does not return: as a phone's app loop, it takes over from the caller, whose locals live on.
[[noreturn]] void playOnAnimationFrames(Platform& platform);

}  // namespace engine
