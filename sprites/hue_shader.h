// The fragment shader that turns a sprite's colours about the grey axis by its hue matrix.
#pragma once

// GLSL ES 1.00 source: u_hue (mat3) times the sampled colour, alpha times u_alpha, nothing clamped.
const char* colorRotationShaderBody();
