// The texture cache: one texture per asset name, loaded on first request within the budget.
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_system.h"

namespace engine {

namespace {

double megabytes(std::size_t bytes) {
    // Dividing as a double keeps the fraction for the log: 1572864 bytes give 1.5.
    return static_cast<double>(bytes) / (1 << 20);
}

}  // namespace

// A look without an ask: lastAsked stays as it was, so finding a picture here does not move it
// back in makeRoom's queue to be let go.
Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

Texture* TextureCache::load(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) {
        // asks_ serves as a clock that ticks once an ask: the larger the number, the more recent
        // the use.
        it->second.lastAsked = ++asks_;
        return it->second.texture.get();
    }
    return loadNew(file, true);
}

Texture* TextureCache::loadNew(const std::string& file, bool mayLetGo) {
    if (file.empty()) {
        ENGINE_WARN("picture with an empty name asked for; nothing loaded");
        return nullptr;
    }
    // The file system names a refused name itself; this line is for the other failures.
    if (!FileSystem::isPlainAssetName(file)) {
        FileSystem::instance().assetPath(file);
        return nullptr;
    }
    std::string path = FileSystem::instance().assetPath(file);
    if (path.empty()) {
        ENGINE_WARN("picture \"%s\" is not among the assets", file.c_str());
        return nullptr;
    }
    auto image = loadPictureFile(path, [&](int width, int height) {
        if (mayLetGo) return makeRoom(file, width, height);
        // The cast comes first so that the whole product is worked out in size_t, not int.
        return Texture::liveBytes() + static_cast<std::size_t>(width) * height * 4 <= budget_;
    });
    if (!image) return nullptr;  // loadPictureFile or makeRoom said why, naming the file
    Texture* texture = Texture::create(std::move(*image), file);
    if (!texture) return nullptr;
    // This RefPtr is the cache's own reference, the one makeRoom expects to find. A warmed picture
    // takes a number too, so it counts as just asked for.
    textures_[file] = {texture, ++asks_};
    return texture;
}

bool TextureCache::makeRoom(const std::string& file, int width, int height) {
    const std::size_t needed = static_cast<std::size_t>(width) * height * 4;
    if (Texture::liveBytes() + needed <= budget_) return true;
    // Only the cache holds these: nothing on screen loses its picture.
    std::vector<std::pair<std::uint64_t, std::string>> spare;
    std::size_t spareBytes = 0;
    for (const auto& [name, entry] : textures_) {
        // A count of 1 is the cache's reference alone. With any other holder, erasing the entry
        // would free no memory.
        if (entry.texture->referenceCount() != 1) continue;
        spare.emplace_back(entry.lastAsked, name);
        spareBytes += entry.texture->bytes();
    }
    // Decided before anything is erased, so a refused picture costs no other its place. With a
    // budget of 96 MB, 90 live, 10 of them spare and 20 needed, 90 - 10 + 20 = 100 is refused.
    if (Texture::liveBytes() - spareBytes + needed > budget_) {
        ENGINE_WARN(
            "picture \"%s\" (%d x %d, %.1f MB) not loaded: the pictures in use take "
            "%.1f MB of the %.0f MB texture budget",
            file.c_str(), width, height, megabytes(needed),
            megabytes(Texture::liveBytes() - spareBytes), megabytes(budget_));
        return false;
    }
    // Pairs sort by lastAsked first, so the longest unasked-for leads; the numbers are unique, so
    // names never decide.
    std::sort(spare.begin(), spare.end());
    std::size_t letGo = 0, freed = 0;
    for (const auto& [lastAsked, name] : spare) {
        if (Texture::liveBytes() + needed <= budget_) break;
        auto it = textures_.find(name);
        // Read before the erase, which may destroy the texture.
        freed += it->second.texture->bytes();
        textures_.erase(it);
        ++letGo;
    }
    ENGINE_WARN(
        "texture budget of %.0f MB reached loading \"%s\": let go of %zu pictures no "
        "sprite shows (%.1f MB)",
        megabytes(budget_), file.c_str(), letGo, megabytes(freed));
    return true;
}

void TextureCache::clear() {
    textures_.clear();
    warmQueue_.clear();
}

}  // namespace engine
