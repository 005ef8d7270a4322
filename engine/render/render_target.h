// An off-screen picture: a part of the world drawn into its own framebuffer and read back.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/colour_framebuffer.h"
#include "engine/render/image.h"

namespace engine {

class Renderer;

// A target of width × height pixels shows the world rectangle of that size in design units
// centred on its position (by default centred on (width/2, height/2), i.e. from the origin).
// begin(), visit() the nodes, end() queue on the current renderer; readImage() flushes and reads.
// Without a GL context the target draws nothing and reads back an empty image.
class RenderTarget : public Ref {
  public:
    // Null for a side outside 1..kMaxImageSide.
    static RenderTarget* create(int width, int height);

    void setPosition(Vec2 centre) { position_ = centre; }  // design units
    Vec2 position() const { return position_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rect area() const;  // the world rectangle it shows

    void begin();  // later drawing goes into the target, cleared
    // Queues the node and all below it, placed as in its parent. A template so that drawing
    // needs nothing of the scene layer above it: any node type that visits with a renderer.
    template <class NodeType>
    void visit(NodeType* node) {
        if (!renderer_ || !node) return;
        auto* parent = node->parent();
        node->visit(*renderer_, parent ? parent->toWorldTransform() : AffineTransform::identity());
    }
    void end();
    // Flushes the renderer, then the target's pixels, rows top to bottom.
    Image readImage();

    bool init(int width, int height);
    RenderTarget();
    ~RenderTarget() override;

  private:
    bool ensureFramebuffer();
    void releaseFramebuffer();

    int width_ = 0, height_ = 0;
    Vec2 position_;
    ColourFramebuffer buffer_;
    std::uint64_t generation_ = 0;
    Renderer* renderer_ = nullptr;  // the one begin() queued on
};

}  // namespace engine
