// Assets that come in groups after the game has started, as a web page fetches the later scenes'
// packs while the title plays. Wherever nobody says a group is on its way, every asset is in from
// the start: a native or headless run never waits.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

// ---- what the place that brings the assets says
void expectAssetGroup(std::string_view group);   // on its way: not in until it arrives
void assetGroupArrived(std::string_view group);  // its files are in the asset folder now

// ---- what the game asks
bool assetGroupIn(std::string_view group);  // false only while expected and not arrived

// The game waits for groups that are not in (true) or waits no more (false); the place that
// brings them shows a waiting picture meanwhile. An empty listener shows nothing.
void setAssetWaitListener(std::function<void(bool waiting)> listener);
void showAssetWait(bool waiting);

}  // namespace engine
