// Textures: pixels kept in memory, uploaded to GL in whichever context is current.
#include "engine/render/texture.h"

#include <GLES2/gl2.h>

#include "engine/render/gl_context.h"

namespace engine {

Texture* Texture::create(Image image, std::string file) {
    return makeAutoreleased<Texture>(std::move(image), std::move(file));
}

Texture::Texture() = default;

Texture::~Texture() {
    // A name from an older context is gone with that context; deleting it could hit a new one.
    if (name_ && glContextCurrent() && generation_ == glContextGeneration()) {
        GLuint n = name_;
        glDeleteTextures(1, &n);
    }
}

bool Texture::init(Image image, std::string file) {
    if (image.empty()) return false;
    image_ = std::move(image);
    file_ = std::move(file);
    if (glContextCurrent()) upload();
    return true;
}

Size Texture::contentSize() const {
    return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
}

Rect Texture::visibleBounds() const {
    if (visibleBoundsKnown_) return visibleBounds_;
    if (image_.opaque) {
        visibleBounds_ = Rect(0, 0, image_.width, image_.height);
        visibleBoundsKnown_ = true;
        return visibleBounds_;
    }
    int minX = image_.width, minY = image_.height, maxX = -1, maxY = -1;
    const std::uint8_t* p = image_.pixels.data();
    for (int y = 0; y < image_.height; ++y) {
        const std::uint8_t* row = p + static_cast<std::size_t>(y) * image_.width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < image_.width; ++x) {
            const std::uint8_t* t = row + x * 4;
            if (t[0] | t[1] | t[2] | t[3]) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        if (first < minX) minX = first;
        if (last > maxX) maxX = last;
        if (y < minY) minY = y;
        maxY = y;
    }
    visibleBounds_ = maxX < 0 ? Rect() : Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    visibleBoundsKnown_ = true;
    return visibleBounds_;
}

bool Texture::upload() {
    GLuint n = 0;
    glGenTextures(1, &n);
    if (!n) return false;
    glBindTexture(GL_TEXTURE_2D, n);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image_.width, image_.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image_.pixels.data());
    // Sprites are scaled freely and pictures are not powers of two: linear, clamped, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    name_ = n;
    generation_ = glContextGeneration();
    return true;
}

bool Texture::bind() {
    if (!glContextCurrent()) return false;
    if (!name_ || generation_ != glContextGeneration()) {
        name_ = 0;
        if (!upload()) return false;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    return true;
}

}  // namespace engine
