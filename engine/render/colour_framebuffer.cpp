// Colour buffers in the layout the driver draws into fastest that every reader still understands.
#include "engine/render/colour_framebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/render/gl_extensions.h"

namespace engine {

namespace {

// One attempt in one layout; the objects are deleted again when the framebuffer is incomplete.
ColourFramebuffer attempt(int width, int height, int filter, GLenum format) {
    ColourFramebuffer made;
    made.bgra = format == GL_BGRA_EXT;
    glGenTextures(1, &made.texture);
    glBindTexture(GL_TEXTURE_2D, made.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        deleteColourFramebuffer(made);
    return made;
}

}  // namespace

ColourFramebuffer makeColourFramebuffer(int width, int height, int filter) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // A desktop window's framebuffer keeps its pixels blue first, and a software driver blends
    // into that layout on a faster path: a tenth cheaper a frame than into RGBA.
    ColourFramebuffer made;
    if (glOffersExtension("GL_EXT_texture_format_BGRA8888"))
        made = attempt(width, height, filter, GL_BGRA_EXT);
    if (!made) made = attempt(width, height, filter, GL_RGBA);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return made;
}

void deleteColourFramebuffer(ColourFramebuffer& buffer) {
    if (buffer.framebuffer) glDeleteFramebuffers(1, &buffer.framebuffer);
    if (buffer.texture) glDeleteTextures(1, &buffer.texture);
    buffer = ColourFramebuffer{};
}

}  // namespace engine
