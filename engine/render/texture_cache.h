// Textures loaded once by asset file name and shared by every sprite that shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/render/texture.h"

namespace engine {

// Emptying the cache drops only its own references: textures that sprites hold stay alive and
// drawable, and the next load by name reads the file again.
//
// Loads keep texture memory (Texture::liveBytes()) within a budget. A picture that would go over
// it makes room first from the pictures the cache alone holds, the longest unasked-for first;
// one that still does not fit is refused like a missing picture. Either is one log line.
class TextureCache : public Service<TextureCache> {
  public:
    // One trip through the whole game peaks at about 65 MB; this leaves it room, and a phone can
    // afford it.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{96} << 20;

    // The texture for an asset name (exact, case-sensitive); null and one log line naming the
    // file when it is missing, not a readable PNG, or refused for the budget.
    Texture* load(const std::string& file);
    Texture* find(const std::string& file) const;  // already loaded, or null
    void clear();
    std::size_t size() const { return textures_.size(); }

    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }

  private:
    struct Entry {
        RefPtr<Texture> texture;
        std::uint64_t lastAsked = 0;
    };
    bool makeRoom(const std::string& file, int width, int height);

    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t asks_ = 0;
    std::size_t budget_ = kDefaultBudgetBytes;
};

}  // namespace engine
