// A named piece of a texture (a rectangle, maybe stored turned), and the cache that finds them.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/render/texture.h"

namespace engine {

// `rect` is in the texture's pixels from its top-left corner, with the size the piece shows at.
// A rotated piece is stored turned a quarter clockwise, so it covers rect.height × rect.width.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated = false);

    Texture* texture() const { return texture_.get(); }
    Rect rect() const { return rect_; }
    bool rotated() const { return rotated_; }

    bool init(Texture* texture, Rect rect, bool rotated);

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
};

class SpriteFrameCache : public Service<SpriteFrameCache> {
  public:
    void add(const std::string& name, SpriteFrame* frame);  // replaces an earlier one
    SpriteFrame* find(const std::string& name) const;       // null when absent
    void clear();

  private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
