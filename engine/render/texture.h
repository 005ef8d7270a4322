// A picture ready to draw: the decoded pixels and, while a GL context is current, their GL texture.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace engine {

// The texture keeps its pixels in memory, so it can be drawn in any GL context: it uploads on
// first use in a context (or at once when one is current) and again after the context changed.
// One pixel is one design unit.
class Texture : public Ref {
  public:
    static Texture* create(Image image, std::string file = {});

    Size contentSize() const;  // pixels = design units
    int pixelWidth() const { return image_.width; }
    int pixelHeight() const { return image_.height; }
    const Image& image() const { return image_; }
    const std::string& file() const { return file_; }  // the name it was loaded by, if any
    // The smallest rectangle (pixels from the top-left) holding every texel that is not zero in
    // all four channels (a zero texel draws nothing); empty for a wholly transparent picture.
    // Worked out once, on first use.
    Rect visibleBounds() const;
    // Every texel is fully opaque, so the picture can be drawn without blending.
    bool isOpaque() const { return image_.opaque; }

    // Binds to texture unit 0, uploading first when needed; false without a GL context.
    bool bind();
    std::uint32_t glName() const { return name_; }  // 0 when not uploaded in the current context

    bool init(Image image, std::string file);
    Texture();
    ~Texture() override;

  private:
    bool upload();

    Image image_;
    std::string file_;
    std::uint32_t name_ = 0;
    std::uint64_t generation_ = 0;  // the GL context the name belongs to
    mutable Rect visibleBounds_;
    mutable bool visibleBoundsKnown_ = false;
};

}  // namespace engine
