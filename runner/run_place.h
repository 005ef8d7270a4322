// What the program finds where it runs, a desktop machine or a web page. Each build links the one
// place that says: run_place_desktop.cpp or run_place_browser.cpp.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "runner/options.h"

namespace runner {

// How a run asks for the host the bridge calls.
struct HostRequest {
    HostChoice choice = HostChoice::Auto;
    std::string dataFolder;         // the game's writable folder
    std::string picturesFolder;     // where the host puts copies of the photo; empty: its own
    std::function<void()> endGame;  // the host ends the game (the back key on the title)
    // The host could not save a picture the game handed it (why, naming the folder).
    std::function<void(const std::string&)> saveFailed;
    std::function<void(const std::string&)> say;  // what the program tells the person
};

class RunPlace {
  public:
    virtual ~RunPlace() = default;
    // A screen to play on by hand (a display for a window; the page itself), its platform
    // driver and the sound backend heard there.
    virtual bool screenAvailable() const = 0;
    virtual const char* screenPlatform() const = 0;
    virtual const char* screenAudio() const = 0;
    // The GL context a headless run draws with.
    virtual engine::GraphicsFactory offscreenGraphics() const = 0;
    // Starts the host; false when the run cannot go on (a host asked for by name is missing).
    virtual bool startHost(const HostRequest& request) = 0;
    // The player's own hands until the game ends. In a browser the animation frames take over
    // and it does not return.
    virtual void playByHand(engine::Platform& platform) = 0;
    // The demo's shots (files in `out`, in order) side by side in one picture at `sheet`; false
    // with the reason in `error` when it cannot be made.
    virtual bool writeContactSheet(const std::filesystem::path& out,
                                   const std::vector<std::string>& shots,
                                   const std::filesystem::path& sheet, std::string& error) = 0;
};

RunPlace& runPlace();

}  // namespace runner
