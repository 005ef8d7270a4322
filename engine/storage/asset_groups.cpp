// The groups still on their way, for the life of the process: the page that fetches them outlives
// any one run of the engine.
#include "engine/storage/asset_groups.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

std::vector<std::string>& onTheirWay() {
    static std::vector<std::string> groups;
    return groups;
}

std::function<void(bool)>& waitListener() {
    static std::function<void(bool)> listener;
    return listener;
}

}  // namespace

void expectAssetGroup(std::string_view group) {
    if (assetGroupIn(group)) onTheirWay().emplace_back(group);
}

void assetGroupArrived(std::string_view group) {
    std::erase(onTheirWay(), group);
}

bool assetGroupIn(std::string_view group) {
    const std::vector<std::string>& groups = onTheirWay();
    return std::find(groups.begin(), groups.end(), group) == groups.end();
}

void setAssetWaitListener(std::function<void(bool)> listener) {
    waitListener() = std::move(listener);
}

void showAssetWait(bool waiting) {
    if (waitListener()) waitListener()(waiting);
}

}  // namespace engine
