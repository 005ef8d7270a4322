// Sprite frames and the cache that keeps them by name.
#include "engine/scene/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated) {
    return makeAutoreleased<SpriteFrame>(texture, rect, rotated);
}

bool SpriteFrame::init(Texture* texture, Rect rect, bool rotated) {
    // A frame therefore always has a texture, which Sprite::setSpriteFrame() relies on when it
    // takes it unchecked.
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    return true;
}

void SpriteFrameCache::add(const std::string& name, SpriteFrame* frame) {
    // Adding null removes the name, so find() never meets an empty entry.
    if (!frame) {
        frames_.erase(name);
        return;
    }
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::clear() {
    // Drops only the cache's references; a sprite showing a frame holds its own.
    frames_.clear();
}

}  // namespace engine
