// The texture cache: one texture per asset name, loaded on first request.
#include "engine/render/texture_cache.h"

#include "engine/core/log.h"
#include "engine/storage/file_system.h"

namespace engine {

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::load(const std::string& file) {
    if (Texture* known = find(file)) return known;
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
    auto image = loadPngFile(path);
    if (!image) return nullptr;  // loadPngFile said why, naming the file
    Texture* texture = Texture::create(std::move(*image), file);
    if (!texture) return nullptr;
    textures_[file] = texture;
    return texture;
}

void TextureCache::clear() {
    textures_.clear();
}

}  // namespace engine
