// Textures: uploaded to GL in whichever context is current, their pixels kept only while needed.
#include "engine/render/texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_extensions.h"
#include "engine/storage/file_system.h"

namespace engine {

namespace {

// Counts textures from a successful init() to their destruction, uploaded or not, so it does not
// change with the GL context.
std::size_t liveTextureBytes = 0;

// Whether the current context takes textures blue first. A software driver draws an upright
// rectangle on a path about twice as fast as its general one, and samples only blue-first
// pictures there; elsewhere the layout costs nothing.
bool takesBlueFirst() {
    static std::uint64_t askedIn = 0;
    static bool takes = false;
    if (askedIn != glContextGeneration()) {
        askedIn = glContextGeneration();
        takes = glOffersExtension("GL_EXT_texture_format_BGRA8888");
    }
    return takes;
}

// Starts with the minimums past the far edges and the maximums at -1, so a maxX still negative
// means no visible texel. Both ends are inclusive, hence the + 1: columns 3 to 10 give a width of
// 8.
Rect findVisibleBounds(const Image& image) {
    if (image.opaque) return Rect(0, 0, image.width, image.height);
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    const std::uint8_t* p = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = p + static_cast<std::size_t>(y) * image.width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x) {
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
    return maxX < 0 ? Rect() : Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// Texel centres are measured in half texels from the picture's centre, so the circle one texel
// inside the edge is whole numbers: (2x + 1 - w)² + (2y + 1 - w)² > (w - 2)² lies outside it.
// A picture one or two texels wide has no texel inside that circle.
bool isRoundPicture(const Image& image) {
    if (image.width != image.height || image.opaque) return false;
    const long w = image.width;
    const long limit = w > 2 ? (w - 2) * (w - 2) : -1;
    const std::uint8_t* p = image.pixels.data();
    for (long y = 0; y < w; ++y) {
        const long dy = 2 * y + 1 - w;
        for (long x = 0; x < w; ++x) {
            const long dx = 2 * x + 1 - w;
            if (dx * dx + dy * dy <= limit) {
                x = w - 1 - x;  // the row's span inside the circle is symmetric: skip to its end
                continue;
            }
            const std::uint8_t* t = p + (y * w + x) * 4;
            if (t[0] | t[1] | t[2] | t[3]) return false;
        }
    }
    return true;
}

}  // namespace

Texture* Texture::create(Image image, std::string file) {
    return makeAutoreleased<Texture>(std::move(image), std::move(file));
}

Texture::Texture() = default;

Texture::~Texture() {
    // Balances the addition in init(). If init() refused the picture the sizes are still 0, and
    // nothing is subtracted.
    liveTextureBytes -= bytes();
    // A name from an older context is gone with that context; deleting it could hit a new one.
    if (name_ && glContextCurrent() && generation_ == glContextGeneration()) {
        GLuint n = name_;
        glDeleteTextures(1, &n);
    }
}

std::size_t Texture::liveBytes() {
    return liveTextureBytes;
}

bool Texture::init(Image image, std::string file) {
    if (image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    opaque_ = image.opaque;
    visibleBounds_ = findVisibleBounds(image);
    round_ = isRoundPicture(image);
    cells_ = TexelCells(image);
    image_ = std::move(image);
    file_ = std::move(file);
    liveTextureBytes += bytes();
    if (glContextCurrent()) upload();
    return true;
}

Size Texture::contentSize() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

std::size_t Texture::bytes() const {
    return static_cast<std::size_t>(width_) * height_ * 4;
}

// The copy was let go after an earlier upload; a new context needs the picture again.
bool Texture::readFileAgain() {
    if (failedGeneration_ == glContextGeneration()) return false;
    const std::string path = FileSystem::instance().assetPath(file_);
    std::optional<Image> again = path.empty() ? std::nullopt : loadPictureFile(path);
    if (again && again->width == width_ && again->height == height_) {
        image_ = std::move(*again);
        return true;
    }
    failedGeneration_ = glContextGeneration();
    ENGINE_WARN("picture \"%s\" cannot be read again for the new GL context; it is not drawn",
                file_.c_str());
    return false;
}

bool Texture::upload() {
    if (image_.pixels.empty() && !readFileAgain()) return false;
    GLuint n = 0;
    glGenTextures(1, &n);
    if (!n) return false;
    glBindTexture(GL_TEXTURE_2D, n);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Handed over blue first where GL takes it so, the picture is swapped in place and, if kept,
    // swapped back after.
    const GLenum format = takesBlueFirst() ? GL_BGRA_EXT : GL_RGBA;
    std::uint8_t* pixels = image_.pixels.data();
    if (format == GL_BGRA_EXT) swapRedAndBlue(pixels, pixels, image_.pixels.size());
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width_, height_, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    if (format == GL_BGRA_EXT && file_.empty())
        swapRedAndBlue(pixels, pixels, image_.pixels.size());
    // Sprites are scaled freely and pictures are not powers of two: linear, clamped, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    name_ = n;
    sampling_ = Sampling::Filtered;
    generation_ = glContextGeneration();
    // GL has the picture now; the file has it too.
    if (!file_.empty()) image_ = Image{};
    return true;
}

bool Texture::bind(Sampling sampling) {
    if (!glContextCurrent()) return false;
    if (!name_ || generation_ != glContextGeneration()) {
        // Cleared before the attempt, so glName() gives 0 if the upload fails. The old name
        // belongs to an earlier context and is not deleted.
        name_ = 0;
        if (!upload()) return false;
    }
    // upload() binds on whichever unit is active, so unit 0 is selected and the texture bound
    // again here.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Filters are stored in the texture object, so they are changed only when the wanted sampling
    // differs, and only after the bind above has made this texture the target.
    if (sampling != sampling_) {
        const GLint filter = sampling == Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        sampling_ = sampling;
    }
    return true;
}

}  // namespace engine
