// A picture ready to draw: its GL texture and, until GL has them, its decoded pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/texel_cells.h"

namespace engine {

// The texture uploads on first use in a GL context (or at once when one is current) and again
// after the context changed. Its pixels live once: a texture loaded from a file lets its copy go
// as soon as GL has the picture and reads the file again should a new context need it; one made
// in code keeps its copy, having nowhere else to get it from. One pixel is one design unit.
class Texture : public Ref {
  public:
    static Texture* create(Image image, std::string file = {});

    Size contentSize() const;  // pixels = design units
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    std::size_t bytes() const;  // its pixels as RGBA8, wherever they are kept
    const std::string& file() const { return file_; }  // the name it was loaded by, if any
    // The decoded pixels while the texture keeps them (see above); empty once let go.
    const Image& image() const { return image_; }
    // The smallest rectangle (pixels from the top-left) holding every texel that is not zero in
    // all four channels (a zero texel draws nothing); empty for a wholly transparent picture.
    Rect visibleBounds() const { return visibleBounds_; }
    // Every texel is fully opaque, so the picture can be drawn without blending.
    bool isOpaque() const { return opaque_; }
    // A square picture that draws nothing outside the circle inscribed in it, with a texel to
    // spare: turned about its centre it stays inside its own square, so an upright quad can show
    // it turned by turning its texture coordinates instead.
    bool isRound() const { return round_; }
    // Where the picture draws nothing and where it covers what is below, judged once from its
    // pixels while the texture has them.
    const TexelCells& cells() const { return cells_; }

    // How GL samples the picture: filtered between texels, or the nearest texel alone. The two
    // give the same pixels where every pixel centre falls on a texel centre, and there the
    // nearest costs a software driver much less.
    enum class Sampling : std::uint8_t { Filtered, Nearest };

    // Binds to texture unit 0 to be sampled so, uploading first when needed; false without a GL
    // context or when the picture cannot be had (logged once a context).
    bool bind(Sampling sampling = Sampling::Filtered);
    std::uint32_t glName() const { return name_; }  // 0 when not uploaded in the current context

    // The pixels of every live texture together, in bytes: what the texture budget counts.
    static std::size_t liveBytes();

    bool init(Image image, std::string file);
    Texture();
    ~Texture() override;

  private:
    bool upload();
    bool readFileAgain();

    Image image_;
    std::string file_;
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
    bool round_ = false;
    Rect visibleBounds_;
    TexelCells cells_;
    std::uint32_t name_ = 0;
    Sampling sampling_ = Sampling::Filtered;  // as GL samples name_
    std::uint64_t generation_ = 0;            // the GL context the name belongs to
    std::uint64_t failedGeneration_ = 0;      // the context a re-read of the file failed in
};

}  // namespace engine
