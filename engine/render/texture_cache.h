// Textures loaded once by asset file name and shared by every sprite that shows them.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/render/texture.h"

namespace engine {

// Emptying the cache drops only its own references: textures that sprites hold stay alive and
// drawable, and the next load by name reads the file again.
class TextureCache : public Service<TextureCache> {
  public:
    // The texture for an asset name (exact, case-sensitive); null and one log line naming the
    // file when it is missing or not a readable PNG.
    Texture* load(const std::string& file);
    Texture* find(const std::string& file) const;  // already loaded, or null
    void clear();
    std::size_t size() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
