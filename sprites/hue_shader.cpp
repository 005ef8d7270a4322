// The hue fragment shader's source.
#include "sprites/hue_shader.h"

const char* colorRotationShaderBody() {
    // No vertex colour is read: a node's tint never reaches the pixels, only its opacity does,
    // and that arrives already folded into u_hue and u_alpha.
    return R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * texel.rgb, texel.a * u_alpha);
}
)";
}
