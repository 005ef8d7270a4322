// The game harness: one fresh "process" of the game a test, driven frame by frame.
#include "tests/support/game_harness.h"

#include <jni.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/globals.h"
#include "app/init_hook.h"
#include "app/reference_frame.h"
#include "bridge/ad_call_jni.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/jni/embedded_jvm.h"
#include "engine/jni/java_vm.h"
#include "engine/jni/static_method.h"
#include "engine/platform/application.h"
#include "engine/platform/headless/headless_gl.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_system.h"

namespace gametest {

namespace {

constexpr const char* kRecordingHost = "org/makeover/test/RecordingHost";

// Every process starts with the globals at these values.
void resetGlobals() {
    MUSIC = 1;
    ONE_TIME_LOAD = 0;
    OZI_BRIDGE_EYES = OZI_BRIDGE_EYESHADOW = OZI_BRIDGE_EYELASH = OZI_BRIDGE_BLUZER = 0;
    Ozi_Eye_Color = Ozi_Eyeshadow_Color = Ozi_Blush_Color = 0.0f;
}

std::string javaString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// The recording host's one native method: each host call becomes a "host" event, in line with the
// game's own audio and log events.
void JNICALL hostRecorded(JNIEnv* env, jclass, jstring method, jstring signature, jstring args) {
    engine::trace("host", {{"method", javaString(env, method)},
                           {"signature", javaString(env, signature)},
                           {"args", javaString(env, args)}});
}

// A JVM cannot be started twice in one process, so the first harness that asks starts it and it
// stays for every later test.
JavaVM* testJavaVM() {
    static JavaVM* vm = []() -> JavaVM* {
        engine::EmbeddedJvmOptions options;
        options.classPath = {MAKEOVER_TEST_HOST_CLASSES};
        JavaVM* started = engine::startEmbeddedJvm(options);
        JNIEnv* env = started ? engine::currentEnv() : nullptr;
        if (!env) return nullptr;
        if (jclass host = env->FindClass(kRecordingHost)) {
            JNINativeMethod natives[] = {
                {const_cast<char*>("recorded"),
                 const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                 reinterpret_cast<void*>(&hostRecorded)}};
            env->RegisterNatives(host, natives, 1);
            env->DeleteLocalRef(host);
        }
        engine::clearPendingException(env, "game harness");
        return started;
    }();
    return vm;
}

std::string makeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "makeover-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

// ---- Event ------------------------------------------------------------------------------------

bool Event::has(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return true;
    return false;
}

std::string Event::text(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) {
            if (const auto* s = std::get_if<std::string>(&v)) return *s;
            return {};
        }
    return {};
}

double Event::number(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) {
            if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
            if (const auto* d = std::get_if<double>(&v)) return *d;
            return 0;
        }
    return 0;
}

bool Event::flag(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) {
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
    folder_ = makeTemporaryFolder();
    engine::setLogToStderr(false);
    engine::setLogSink([this](engine::LogPriority, std::string_view tag, std::string_view text) {
        events_.push_back({"log", {{"tag", std::string(tag)}, {"text", std::string(text)}}});
    });
    engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
        Event event{type, {}};
        for (const engine::TraceField& field : fields)
            event.fields.emplace_back(field.key, field.value);
        events_.push_back(std::move(event));
    });
    if (options_.javaHost) {
        engine::setJavaVM(testJavaVM());
        AdCall_Jni::setHostClass(options_.hostClass.empty() ? kRecordingHost : options_.hostClass);
        setInterstitialReady(false);
    } else {
        // No VM: every lookup fails and the game goes on, as with `--host none`.
        engine::setJavaVM(nullptr);
        AdCall_Jni::setHostClass("");
    }
    startProcess();
}

GameHarness::~GameHarness() {
    endProcess();
    engine::setJavaVM(nullptr);
    AdCall_Jni::setHostClass("");
    engine::setTraceSink({});
    engine::setLogSink({});
    engine::setLogToStderr(true);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void GameHarness::startProcess() {
    resetGlobals();
    runtime_ = std::make_unique<engine::Runtime>();
    engine::FileSystem::instance().setAssetRoot(MAKEOVER_TEST_ASSETS);
    engine::FileSystem::instance().setWritableFolder(folder_);
    engine::AudioEngine::instance().useBackend("recorder");
    engine::PlatformOptions platformOptions;
    platformOptions.pixelWidth = options_.screenWidth;
    platformOptions.pixelHeight = options_.screenHeight;
    if (options_.graphics) platformOptions.graphics = engine::headlessGraphics();
    platform_ = new engine::HeadlessPlatform(platformOptions);
}

void GameHarness::endProcess() {
    // The game never deletes its application; a test ends the "process" and so must.
    delete engine::Application::instance();
    delete platform_;
    platform_ = nullptr;
    runtime_.reset();
}

bool GameHarness::launch() {
    makeover_app_init(nullptr);
    return platform_->launch();
}

bool GameHarness::relaunch() {
    endProcess();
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
    const engine::Size visible = engine::SceneManager::instance().visibleSize();
    const engine::Vec2 design{reference.x * visible.width / kReferenceFrame.width,
                              reference.y * visible.height / kReferenceFrame.height};
    return platform_->view()->toPixels(design);
}

engine::Vec2 GameHarness::toReference(engine::Vec2 design) const {
    const engine::Size visible = engine::SceneManager::instance().visibleSize();
    return {design.x * kReferenceFrame.width / visible.width,
            design.y * kReferenceFrame.height / visible.height};
}

void GameHarness::touch(engine::TouchPhase phase, engine::Vec2 reference) {
    platform_->touch(phase, toPixels(reference));
}

void GameHarness::tap(engine::Vec2 reference) {
    touch(engine::TouchPhase::Began, reference);
    frames(1);
    touch(engine::TouchPhase::Ended, reference);
}

void GameHarness::keyPhase(engine::KeyCode code, bool pressed) {
    platform_->key(code, pressed);
}

void GameHarness::key(engine::KeyCode code) {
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
        if (!found && node->name() == name) found = node;
    });
    return found;
}

engine::Vec2 GameHarness::referencePosition(const engine::Node* node) const {
    return toReference(node->position());
}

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
    JavaVM* vm = options_.javaHost ? testJavaVM() : nullptr;
    if (!vm) return;
    JNIEnv* env = engine::currentEnv();
    if (!env) return;
    jclass host = env->FindClass(kRecordingHost);
    if (!host) {
        env->ExceptionClear();
        return;
    }
    jfieldID field = env->GetStaticFieldID(host, "interstitialReady", "Z");
    if (field) env->SetStaticBooleanField(host, field, ready ? JNI_TRUE : JNI_FALSE);
    env->ExceptionClear();
    env->DeleteLocalRef(host);
}

}  // namespace gametest

// The test JVM keeps memory of its own until the process ends, by design; the leak checker of the
// sanitizer build is told to look only at ours.
extern "C" const char* __lsan_default_suppressions() {
    return engine::kJvmLeakSuppressions;
}
