// Textures loaded once by asset file name and shared by every sprite that shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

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
//
// Pictures can be warmed ahead: loaded a few a frame, in the order a scene about to be built asks
// for them, so its build finds them in instead of decoding them all in one long frame. A warm load
// never lets another picture go: one that does not fit the budget as it stands, or cannot be
// read, is left to its own ask.
class TextureCache : public Service<TextureCache> {
  public:
    // One trip through the whole game peaks at about 65 MB; this leaves it room, and a phone can
    // afford it.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{96} << 20;

    // The texture for an asset name (exact, case-sensitive); null and one log line naming the
    // file when it is missing, not a readable PNG, or refused for the budget.
    Texture* load(const std::string& file);
    Texture* find(const std::string& file) const;  // already loaded, or null
    void clear();                                  // the pictures queued to warm go too
    std::size_t size() const { return textures_.size(); }

    // Queues pictures to warm behind those queued already; loaded or queued ones are left out.
    void warm(std::span<const std::string> files);
    // Once every one of `groups` is in (engine/storage/asset_groups.h), warms what `pictures`
    // then gives: a scene made from later groups has its pictures ready while the one before it
    // plays. Groups that are all in already warm nothing, so a run that had every asset from the
    // start (native, headless, a scripted page) loads as it always did.
    void warmOnArrival(std::span<const char* const> groups,
                       std::function<std::vector<std::string>()> pictures);
    // The frame loop's share: queues what arrived, then loads queued pictures until `seconds` of
    // wall time are spent, one at least while any is queued. Returns how many it loaded.
    std::size_t warmSome(double seconds);
    std::size_t warmQueued() const { return warmQueue_.size(); }
    // The wall time each frame gives to warming: a few milliseconds beside a phone's frame.
    void setWarmSecondsPerFrame(double seconds) { warmSecondsPerFrame_ = seconds; }
    double warmSecondsPerFrame() const { return warmSecondsPerFrame_; }

    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }

  private:
    struct Entry {
        RefPtr<Texture> texture;
        std::uint64_t lastAsked = 0;
    };
    struct Arrival {
        std::vector<std::string> groups;
        std::function<std::vector<std::string>()> pictures;
    };
    bool makeRoom(const std::string& file, int width, int height);
    Texture* loadNew(const std::string& file, bool mayLetGo);
    bool warmOne();

    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t asks_ = 0;
    std::size_t budget_ = kDefaultBudgetBytes;
    std::deque<std::string> warmQueue_;
    double warmSecondsPerFrame_ = 0.004;
    std::vector<Arrival> arrivals_;
};

}  // namespace engine
