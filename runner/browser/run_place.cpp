// A web page: the page itself is the screen, its WebGL canvas draws headless runs too, the page's
// host (web/host.js) answers the bridge, and there is no contact sheet. The page asks the program
// for the name of the photo it writes.
#include "runner/run_place.h"

#include <emscripten/emscripten.h>

#include <memory>

#include "engine/jni/browser/web_host.h"
#include "engine/jni/java_vm.h"
#include "engine/jni/plain_host.h"
#include "engine/platform/browser/browser_platform.h"
#include "runner/browser/asset_arrivals.h"
#include "scenes/dressup/dressup_tables.h"

namespace runner {

namespace {

class BrowserPlace : public RunPlace {
  public:
    BrowserPlace() { showAssetWaitOnThePage(); }

    bool screenAvailable() const override { return true; }
    const char* screenPlatform() const override { return "browser"; }
    const char* screenAudio() const override { return "web"; }
    engine::GraphicsFactory offscreenGraphics() const override { return engine::webglGraphics(); }

    bool startHost(const HostRequest& request) override {
        if (request.choice == HostChoice::None) return true;
        if (request.choice == HostChoice::Java) {
            request.say("--host java: there is no Java in a browser; the page is the host");
            return false;
        }
        // The page's host, for the whole life of the page, as a phone's activity lives on.
        static engine::WebHost host(MAKEOVER_HOST_CLASS);
        static engine::PlainHostVM vm(host);
        engine::setJavaVM(vm.vm());
        return true;
    }

    void playByHand(engine::Platform& platform) override {
        engine::playOnAnimationFrames(platform);
    }

    bool writeContactSheet(const std::filesystem::path&, const std::vector<std::string>&,
                           const std::filesystem::path&, std::string& error) override {
        error = "a browser build draws no contact sheet";
        return false;
    }
};

}  // namespace

RunPlace& runPlace() {
    static BrowserPlace place;
    return place;
}

}  // namespace runner

// The photo's file name in the game's writable folder (--data), for the page's host to read and
// offer; the game names it in one place.
extern "C" EMSCRIPTEN_KEEPALIVE const char* makeover_photo_file() {
    const char* name = dressup::kPhotoFile;
    return name[0] == '/' ? name + 1 : name;
}
