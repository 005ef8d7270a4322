// Render targets: a framebuffer object with a colour texture, fed through the renderer's queue.
#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include "engine/core/log.h"
#include "engine/render/colour_framebuffer.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws part of the world off screen and hands it back as pixels. begin() queues a switch to the
// target's own framebuffer, drawing queued before end() lands there, and readImage() flushes that
// queue before reading. The framebuffer is made on the first begin() and made again once the GL
// context generation changes.
RenderTarget* RenderTarget::create(int width, int height) {
    return makeAutoreleased<RenderTarget>(width, height);
}

RenderTarget::RenderTarget() = default;

RenderTarget::~RenderTarget() {
    releaseFramebuffer();
}

bool RenderTarget::init(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        ENGINE_WARN("render target of %d x %d pixels refused", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // Halved as floats so odd sides still start at the origin: width 5 gives centre 2.5, and
    // area() starts at 2.5 - 2.5 = 0.
    position_ = {width / 2.0f, height / 2.0f};
    return true;
}

Rect RenderTarget::area() const {
    return {position_.x - width_ / 2.0f, position_.y - height_ / 2.0f, static_cast<float>(width_),
            static_cast<float>(height_)};
}

void RenderTarget::releaseFramebuffer() {
    // Names from an earlier context generation may belong to other objects in the present one, so
    // they are forgotten, not deleted.
    if (glContextCurrent() && generation_ == glContextGeneration())
        deleteColourFramebuffer(buffer_);
    buffer_ = ColourFramebuffer{};
}

bool RenderTarget::ensureFramebuffer() {
    if (!glContextCurrent()) return false;
    if (buffer_ && generation_ == glContextGeneration()) return true;
    releaseFramebuffer();
    generation_ = glContextGeneration();
    buffer_ = makeColourFramebuffer(width_, height_, GL_LINEAR);
    if (!buffer_) {
        ENGINE_WARN("render target of %d x %d pixels cannot be made", width_, height_);
        return false;
    }
    return true;
}

void RenderTarget::begin() {
    // Cleared first, so that after a failed begin() both visit() and end() do nothing and no
    // unmatched pop is queued.
    renderer_ = nullptr;
    Renderer* renderer = Renderer::current();
    if (!renderer || !ensureFramebuffer()) {
        ENGINE_WARN("render target has no GL context to draw with; it stays empty");
        return;
    }
    renderer_ = renderer;
    // Passing `this` as owner keeps the target, and so its framebuffer, alive until the queued
    // commands have run.
    renderer_->pushTarget(buffer_.framebuffer, width_, height_, area(), this);
}

void RenderTarget::end() {
    if (renderer_) renderer_->popTarget();
}

Image RenderTarget::readImage() {
    // renderer_ stays set after end(); it is compared with the current renderer before use, since
    // it is a plain pointer that does not keep the renderer alive.
    if (renderer_ && Renderer::current() == renderer_) renderer_->flush();
    if (!glContextCurrent() || !buffer_ || generation_ != glContextGeneration()) return {};
    // The caller's framebuffer binding is put back after the read.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer_.framebuffer);
    Image image = readBoundFramebuffer(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

}  // namespace engine
