// Warming the texture cache ahead of a scene's build, a few pictures a frame.
#include <algorithm>
#include <chrono>

#include "engine/render/texture_cache.h"
#include "engine/storage/asset_groups.h"
#include "engine/storage/file_system.h"

namespace engine {

namespace {

bool allIn(const std::vector<std::string>& groups) {
    return std::all_of(groups.begin(), groups.end(),
                       [](const std::string& group) { return assetGroupIn(group); });
}

}  // namespace

void TextureCache::warm(std::span<const std::string> files) {
    for (const std::string& file : files) {
        if (textures_.contains(file)) continue;
        if (std::find(warmQueue_.begin(), warmQueue_.end(), file) != warmQueue_.end()) continue;
        warmQueue_.push_back(file);
    }
}

void TextureCache::warmOnArrival(std::span<const char* const> groups,
                                 std::function<std::vector<std::string>()> pictures) {
    Arrival arrival{{groups.begin(), groups.end()}, std::move(pictures)};
    if (!allIn(arrival.groups)) arrivals_.push_back(std::move(arrival));
}

std::size_t TextureCache::warmSome(double seconds) {
    if (warmQueue_.empty() && arrivals_.empty()) return 0;
    // In the order they were asked for, so the scene reached first is warmed first.
    for (auto it = arrivals_.begin(); it != arrivals_.end();) {
        if (!allIn(it->groups)) {
            ++it;
            continue;
        }
        if (it->pictures) warm(it->pictures());
        it = arrivals_.erase(it);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::size_t loaded = 0;
    while (!warmQueue_.empty()) {
        if (loaded > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= seconds)
            break;
        if (warmOne()) ++loaded;
    }
    return loaded;
}

// Loads the front of the queue; false when it was in already or is left to its own ask.
bool TextureCache::warmOne() {
    const std::string file = std::move(warmQueue_.front());
    warmQueue_.pop_front();
    if (textures_.contains(file)) return false;
    // A picture missing from the install is said once, when a scene asks for it.
    if (!FileSystem::isPlainAssetName(file) || FileSystem::instance().assetPath(file).empty())
        return false;
    return loadNew(file, false) != nullptr;
}

}  // namespace engine
