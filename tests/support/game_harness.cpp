// The game harness: one fresh "process" of the game a test, driven frame by frame.
#include "tests/support/game_harness.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/globals.h"
#include "app/init_hook.h"
#include "app/reference_frame.h"
#include "bridge/ad_call_jni.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/jni/java_vm.h"
#include "engine/platform/application.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_system.h"
#include "tests/support/harness_place.h"

namespace gametest {

namespace {

// Every process starts with the globals at these values.
void resetGlobals() {
    // These globals outlive a harness, because all the game "processes" of a test run share one
    // real process. Without the reset, choices made in one test would carry into the next.
    MUSIC = 1;
    ONE_TIME_LOAD = 0;
    OZI_BRIDGE_EYES = OZI_BRIDGE_EYESHADOW = OZI_BRIDGE_EYELASH = OZI_BRIDGE_BLUZER = 0;
    Ozi_Eye_Color = Ozi_Eyeshadow_Color = Ozi_Blush_Color = 0.0f;
}

std::string makeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "makeover-game-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder, which is why it gets the string's
    // own buffer. On failure the result is empty, and the destructor checks for that before
    // deleting.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

// ---- Event ------------------------------------------------------------------------------------

bool Event::has(std::string_view key) const {
    // Fields are kept in the order they were recorded and searched linearly. If a key occurs
    // twice, the accessors below use the first.
    for (const auto& [k, v] : fields)
        if (k == key) return true;
    return false;
}

std::string Event::text(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) {
            // There is no conversion: a number or flag under this key also gives "", so has() is
            // needed to tell an absent field from one of another type.
            if (const auto* s = std::get_if<std::string>(&v)) return *s;
            return {};
        }
    return {};
}

double Event::number(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) {
            // Integers are tried before reals. The conversion to double is exact up to 2^53; text
            // and flags give 0.
            if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
            if (const auto* d = std::get_if<double>(&v)) return *d;
            return 0;
        }
    return 0;
}

bool Event::flag(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) {
            // Only a real bool counts, so an integer 1 reads as false.
            if (const auto* b = std::get_if<bool>(&v)) return *b;
            return false;
        }
    return false;
}

std::string Event::str() const {
    std::ostringstream out;
    out << type;
    for (const auto& [k, v] : fields) {
        out << ' ' << k << '=';
        // The visitor streams whichever type the field holds. Flags print as 1 or 0, because the
        // stream's boolalpha setting is off by default.
        std::visit([&out](const auto& value) { out << value; }, v);
    }
    return out.str();
}

std::string describe(engine::Vec2 point) {
    std::ostringstream out;
    out << '(' << point.x << ", " << point.y << ')';
    return out.str();
}

// ---- GameHarness ------------------------------------------------------------------------------

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
    // The folder and the sinks are set up before startProcess(), which needs the folder and may
    // already cause events.
    folder_ = makeTemporaryFolder();
    engine::setLogToStderr(false);
    // Log lines and trace events go into the same vector, so their relative order is kept. Both
    // sinks capture this, which is one reason why the harness can't be copied.
    engine::setLogSink([this](engine::LogPriority, std::string_view tag, std::string_view text) {
        events_.push_back({"log", {{"tag", std::string(tag)}, {"text", std::string(text)}}});
    });
    engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
        Event event{type, {}};
        // The fields arrive as a span over the caller's data, so each is copied into the event
        // before the sink returns.
        for (const engine::TraceField& field : fields)
            event.fields.emplace_back(field.key, field.value);
        events_.push_back(std::move(event));
    });
    if (options_.javaHost) {
        engine::setJavaVM(testJavaVM());
        AdCall_Jni::setHostClass(options_.hostClass.empty() ? kRecordingHostClass
                                                            : options_.hostClass);
        // The answer is kept by the recording host and not by the harness, so it is put back to
        // "not ready" here in case an earlier test changed it.
        setInterstitialReady(false);
    } else {
        // No VM: every lookup fails and the game goes on, as with `--host none`.
        engine::setJavaVM(nullptr);
        AdCall_Jni::setHostClass("");
    }
    startProcess();
}

GameHarness::~GameHarness() {
    // The game goes down first, while the sinks, the Java host and the writable folder are still
    // in place for anything it does on the way out. The sinks are cleared next, as they point to
    // this object.
    endProcess();
    engine::setJavaVM(nullptr);
    AdCall_Jni::setHostClass("");
    engine::setTraceSink({});
    engine::setLogSink({});
    engine::setLogToStderr(true);
    std::error_code ignored;
    // The overload with an error code is used so that a failed deletion can't throw out of the
    // destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void GameHarness::startProcess() {
    resetGlobals();
    // The file system and audio engine are configured after the new runtime exists, and on each
    // start, since relaunch() replaces the runtime. The platform is built last, on top of these
    // settings.
    runtime_ = std::make_unique<engine::Runtime>();
    engine::FileSystem::instance().setAssetRoot(MAKEOVER_TEST_ASSETS);
    engine::FileSystem::instance().setWritableFolder(folder_);
    engine::AudioEngine::instance().useBackend("recorder");
    engine::PlatformOptions platformOptions;
    platformOptions.pixelWidth = options_.screenWidth;
    platformOptions.pixelHeight = options_.screenHeight;
    if (options_.graphics) platformOptions.graphics = harnessGraphics();
    platform_ = new engine::HeadlessPlatform(platformOptions);
}

void GameHarness::endProcess() {
    // The game never deletes its application; a test ends the "process" and so must.
    delete engine::Application::instance();
    delete platform_;
    // startProcess() sets this again on a relaunch; until then no dangling pointer is left behind.
    platform_ = nullptr;
    runtime_.reset();
}

bool GameHarness::launch() {
    // The constructor only prepares the process; the game's own code starts here. The hook has to
    // run before the platform's launch.
    makeover_app_init(nullptr);
    return platform_->launch();
}

bool GameHarness::relaunch() {
    endProcess();
    // Clearing between the end and the new start drops whatever the shutdown recorded but keeps
    // the events of the new launch. The folder isn't touched, so saved files survive.
    events_.clear();
    startProcess();
    return launch();
}

void GameHarness::frames(int count) {
    platform_->step(count);
}
void GameHarness::seconds(double seconds) {
    platform_->advance(seconds);
}
double GameHarness::now() const {
    return platform_->now();
}

engine::Vec2 GameHarness::toPixels(engine::Vec2 reference) const {
    // The visible size is read at each call, so the mapping follows the current view. A reference
    // x of 384 is half of 768 and so lands at half the visible width, whatever the screen's shape.
    const engine::Size visible = engine::SceneManager::instance().visibleSize();
    const engine::Vec2 design{reference.x * visible.width / kReferenceFrame.width,
                              reference.y * visible.height / kReferenceFrame.height};
    return platform_->view()->toPixels(design);
}

engine::Vec2 GameHarness::toReference(engine::Vec2 design) const {
    // This undoes only the first step of toPixels(): the input is in design units, not pixels.
    // With a visible width of 1536, a design x of 768 gives 384.
    const engine::Size visible = engine::SceneManager::instance().visibleSize();
    return {design.x * kReferenceFrame.width / visible.width,
            design.y * kReferenceFrame.height / visible.height};
}

void GameHarness::touch(engine::TouchPhase phase, engine::Vec2 reference) {
    platform_->touch(phase, toPixels(reference));
}

void GameHarness::tap(engine::Vec2 reference) {
    touch(engine::TouchPhase::Began, reference);
    // The frame in between lets the game update while the finger is down. No frame runs after the
    // release, so a test must call frames() or seconds() to see what follows from it.
    frames(1);
    touch(engine::TouchPhase::Ended, reference);
}

void GameHarness::keyPhase(engine::KeyCode code, bool pressed) {
    platform_->key(code, pressed);
}

void GameHarness::key(engine::KeyCode code) {
    // Unlike tap(), no frame runs between press and release.
    keyPhase(code, true);
    keyPhase(code, false);
}

void GameHarness::background() {
    platform_->enterBackground();
}
void GameHarness::foreground() {
    platform_->enterForeground();
}

engine::Scene* GameHarness::scene() const {
    return engine::SceneManager::instance().runningScene();
}

std::string GameHarness::sceneName() const {
    return engine::SceneManager::sceneName(scene());
}

engine::Node* GameHarness::find(std::string_view name) const {
    engine::Scene* running = scene();
    if (!running) return nullptr;
    engine::Node* found = nullptr;
    running->walkInDrawOrder([&](engine::Node* node) {
        // The walk goes on through the whole scene after a match, so the !found test is what keeps
        // the first node and not the last.
        if (!found && node->name() == name) found = node;
    });
    return found;
}

engine::Vec2 GameHarness::referencePosition(const engine::Node* node) const {
    // Only the node's own position is used, with no parent offsets added. The result is a true
    // reference point only if the parent's coordinates coincide with design space.
    return toReference(node->position());
}

// Returns copies, which stay valid after clearEvents() or relaunch(), unlike references into the
// harness's own list.
std::vector<Event> GameHarness::events(std::string_view type) const {
    std::vector<Event> out;
    for (const Event& event : events_)
        if (event.type == type) out.push_back(event);
    return out;
}

std::vector<std::string> GameHarness::logTexts(std::string_view tag) const {
    std::vector<std::string> out;
    for (const Event& event : events_)
        if (event.type == "log" && event.text("tag") == tag) out.push_back(event.text("text"));
    return out;
}

void GameHarness::setInterstitialReady(bool ready) {
    // Without a Java host there is nothing to answer the question, so the call does nothing.
    if (options_.javaHost) setRecordingHostReady(ready);
}

}  // namespace gametest
