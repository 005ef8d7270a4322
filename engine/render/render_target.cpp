// Render targets: a framebuffer object with a colour texture, fed through the renderer's queue.
#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"

namespace engine {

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
    position_ = {width / 2.0f, height / 2.0f};
    return true;
}

Rect RenderTarget::area() const {
    return {position_.x - width_ / 2.0f, position_.y - height_ / 2.0f, static_cast<float>(width_),
            static_cast<float>(height_)};
}

void RenderTarget::releaseFramebuffer() {
    if (glContextCurrent() && generation_ == glContextGeneration()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteTextures(1, &colour_);
    }
    framebuffer_ = colour_ = 0;
}

bool RenderTarget::ensureFramebuffer() {
    if (!glContextCurrent()) return false;
    if (framebuffer_ && generation_ == glContextGeneration()) return true;
    releaseFramebuffer();
    generation_ = glContextGeneration();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        ENGINE_WARN("render target of %d x %d pixels cannot be made", width_, height_);
        releaseFramebuffer();
        return false;
    }
    return true;
}

void RenderTarget::begin() {
    renderer_ = nullptr;
    Renderer* renderer = Renderer::current();
    if (!renderer || !ensureFramebuffer()) {
        ENGINE_WARN("render target has no GL context to draw with; it stays empty");
        return;
    }
    renderer_ = renderer;
    renderer_->pushTarget(framebuffer_, width_, height_, area(), this);
}

void RenderTarget::end() {
    if (renderer_) renderer_->popTarget();
}

Image RenderTarget::readImage() {
    if (renderer_ && Renderer::current() == renderer_) renderer_->flush();
    if (!glContextCurrent() || !framebuffer_ || generation_ != glContextGeneration()) return {};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Image image = readBoundFramebuffer(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

}  // namespace engine
