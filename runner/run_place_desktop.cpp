// A desktop machine: a window where there is a display, EGL for headless runs, the desktop host
// in an embedded JVM, and the demo's contact sheet drawn with cairo.
#include <cstdlib>
#include <optional>

#include "engine/jni/embedded_jvm.h"
#include "engine/jni/host_natives.h"
#include "engine/jni/java_vm.h"
#include "engine/jni/static_method.h"
#include "engine/platform/headless/headless_gl.h"
#include "engine/render/image.h"
#include "runner/contact_sheet.h"
#include "runner/event_log.h"
#include "runner/run_place.h"

namespace runner {

namespace {

namespace fs = std::filesystem;

// Answers for a desktop machine what the program asks of the place it runs in: its display, its
// drivers, the Java host, the loop of a game played by hand and the demo's contact sheet.
// startHost() goes from the jar to the Java VM, then to the native methods and the folders, as
// each step builds on the one before. When a step fails it tells the person and returns false only
// if the host was asked for by name; with Auto the run goes on. runPlace() hands out the one
// shared instance.
class DesktopPlace : public RunPlace {
  public:
    bool screenAvailable() const override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as none, like an unset one.
        return display && *display;
    }
    const char* screenPlatform() const override { return "desktop"; }
    const char* screenAudio() const override { return "sdl"; }
    engine::GraphicsFactory offscreenGraphics() const override {
        return engine::headlessGraphics();
    }
    bool startHost(const HostRequest& request) override;
    void playByHand(engine::Platform& platform) override {
        while (platform.frame()) {
        }
    }
    bool writeContactSheet(const fs::path& out, const std::vector<std::string>& shots,
                           const fs::path& sheet, std::string& error) override;
};

bool DesktopPlace::startHost(const HostRequest& request) {
    // Going without a host is what was asked for here, so it is a success.
    if (request.choice == HostChoice::None) return true;
    const bool asked = request.choice == HostChoice::Java;
    std::string jar = engine::desktopHostJar();
    if (jar.empty() || !fs::is_regular_file(jar)) {
        if (asked)
            request.say("--host java: the desktop host's jar is missing (" + jar + ")");
        else
            request.say("no desktop host jar; bridge calls will find no host");
        return !asked;
    }
    engine::EmbeddedJvmOptions jvm;
    jvm.classPath = {jar};
    jvm.properties = {{"makeover.data", request.dataFolder}};
    if (!engine::startEmbeddedJvm(jvm)) {
        if (asked)
            request.say("--host java: no Java VM could be started");
        else
            request.say("no Java VM here; bridge calls will find no host");
        return !asked;
    }
    JNIEnv* env = engine::currentEnv();
    if (!env || !engine::installHostNatives(env, MAKEOVER_HOST_CLASS, request.endGame,
                                            request.saveFailed)) {
        request.say("the desktop host could not be reached; bridge calls will do nothing");
        return !asked;
    }
    if (!request.picturesFolder.empty()) engine::setHostFolders(env, {}, request.picturesFolder);
    // Its folder is the host's own choice: it clears what a killed copy left there itself.
    engine::StaticMethod sweep;
    if (engine::findStaticMethod(sweep, MAKEOVER_HOST_CLASS, "removeStaleTemporaries", "()I")) {
        // The returned number is not used, and a sweep that throws does not keep the host from
        // starting. The exception is dealt with right after the call because most JNI calls must
        // not be made while one is pending.
        sweep.env->CallStaticIntMethod(sweep.classRef, sweep.method);
        engine::clearPendingException(sweep.env, "desktop host: clearing its folder");
        // Local references go by themselves only when a native method returns to Java, so this one
        // is freed by hand.
        sweep.env->DeleteLocalRef(sweep.classRef);
    }
    return true;
}

// The shots are read back one at a time: a whole demo's together would be the run's largest use
// of memory.
bool DesktopPlace::writeContactSheet(const fs::path& out, const std::vector<std::string>& shots,
                                     const fs::path& sheet, std::string& error) {
    // A shot that cannot be loaded is passed on as an empty image with its label, so the others
    // keep their places. The label is the file name without its extension.
    auto shot = [&](std::size_t i) {
        const std::string& name = shots[i];
        std::optional<engine::Image> image = engine::loadPngFile((out / name).string());
        return LabelledShot{fs::path(name).stem().string(),
                            image ? std::move(*image) : engine::Image{}};
    };
    MuteTrace mute;
    // Set ahead of the test: without shots the && stops there and this is the reason the caller
    // reads. Otherwise savePng() is given the same string for its own, so the text counts only
    // when false is returned.
    error = "there are no shots to put on it";
    return !shots.empty() &&
           engine::savePng(makeContactSheet(shots.size(), shot), sheet.string(), &error);
}

}  // namespace

RunPlace& runPlace() {
    static DesktopPlace place;
    return place;
}

}  // namespace runner
