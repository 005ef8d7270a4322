// A node that shows a picture (a texture or a piece of one) as a quad.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_frame.h"

namespace engine {

// The content size is the shown rectangle's size. Drawing puts the quad's corners into world space
// on the CPU and queues it through the sprite's program state (a fresh one on the standard sprite
// program unless a subclass installs its own). Vertex colours are the displayed colour
// premultiplied by the displayed opacity.
class Sprite : public Node {
  public:
    // Null when the file is empty, missing or not a picture (the texture cache logs it).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, Rect rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, Rect rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);  // null for a null frame

    // The file initialisations load through the texture cache and end in initWithTexture(t, rect).
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, Rect rect);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, Rect rect);
    virtual bool initWithTexture(Texture* texture, Rect rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Replaces the picture by file name; the rectangle becomes the new image's size. The program
    // state stays. A file that cannot be loaded leaves the old picture (the cache logs it).
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);  // the whole texture becomes the rectangle
    Texture* texture() const { return texture_.get(); }
    void setTextureRect(Rect rect, bool rotated = false);  // texture pixels, from the top-left
    Rect textureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setSpriteFrame(SpriteFrame* frame);  // shows the frame's texture and rectangle
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    // The picture's name as the game gave it (or the texture's own name).
    const std::string& file() const;

    // Refreshes the quad's vertex colours; subclasses that colour themselves extend it.
    void updateColor() override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const Quad& quad() const { return quad_; }  // local corners until drawn

    Sprite();
    ~Sprite() override;

  protected:
    void updateTextureCoordinates();

  private:
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    std::string file_;
    Quad quad_;
};

}  // namespace engine
