// The colour buffers the engine makes for itself to draw into: the headless screen, render targets.
#pragma once

#include <cstdint>

namespace engine {

// A framebuffer object and the texture it draws into. Both zero when it could not be made.
struct ColourFramebuffer {
    std::uint32_t framebuffer = 0;
    std::uint32_t texture = 0;
    bool bgra = false;  // the texture keeps its pixels blue first, as a desktop window does

    explicit operator bool() const { return framebuffer != 0; }
};

// Makes a colour buffer of width × height pixels in the current context, its texture clamped and
// sampled with `filter` (GL_LINEAR or GL_NEAREST). Blue-first where the context can draw into such
// a texture, RGBA elsewhere. The framebuffer bound before stays bound.
ColourFramebuffer makeColourFramebuffer(int width, int height, int filter);
// Deletes both objects (the context that made them must be current) and zeroes `buffer`.
void deleteColourFramebuffer(ColourFramebuffer& buffer);

}  // namespace engine
