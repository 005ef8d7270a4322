// The make-up scene's test fixture: headless platform, recorded sounds and log, virtual clock.
#include "tests/scenes/makeup/makeup_fixture.h"

#include <cmath>
#include <variant>

#include "app/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_system.h"
#include "scenes/makeup/makeup_tables.h"

namespace {

std::string text(const engine::TraceValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                return std::to_string(v);
            }
        },
        value);
}

void resetGlobals() {
    MUSIC = 1;
    ONE_TIME_LOAD = 0;
    OZI_BRIDGE_EYES = OZI_BRIDGE_EYESHADOW = OZI_BRIDGE_EYELASH = OZI_BRIDGE_BLUZER = 0;
    Ozi_Eye_Color = Ozi_Eyeshadow_Color = Ozi_Blush_Color = 0.0f;
}

}  // namespace

std::string RecordedEvent::field(const std::string& key) const {
    for (const auto& [k, v] : fields) {
        if (k == key) return v;
    }
    return {};
}

MakeupScene::MakeupScene() = default;
MakeupScene::~MakeupScene() = default;

void MakeupScene::SetUp() {
    engine::setLogToStderr(false);
    engine::FileSystem::instance().setAssetRoot(MAKEOVER_TEST_ASSETS);
    engine::AudioEngine::instance().useBackend("recorder");
    engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
        RecordedEvent event{type, {}};
        for (const engine::TraceField& f : fields) event.fields.emplace_back(f.key, text(f.value));
        events_.push_back(std::move(event));
    });
    engine::setLogSink([this](engine::LogPriority, std::string_view tag, std::string_view line) {
        if (tag == kMakeupLogTag) logLines_.emplace_back(line);
    });
}

void MakeupScene::TearDown() {
    platform_.reset();
    engine::setTraceSink({});
    engine::setLogSink({});
    engine::setRandomSource({});
    resetGlobals();
}

void MakeupScene::start(int pixelWidth, int pixelHeight, bool keepGlobals) {
    platform_.reset();
    if (!keepGlobals) resetGlobals();
    engine::PlatformOptions options;
    options.pixelWidth = pixelWidth;
    options.pixelHeight = pixelHeight;
    platform_ = std::make_unique<engine::HeadlessPlatform>(options);
    auto& manager = engine::SceneManager::instance();
    manager.setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
    engine::Scene* scene = Ozi_MakeUp::createScene();
    ASSERT_NE(scene, nullptr);
    manager.runFirstScene(scene);
    ASSERT_FALSE(scene->children().empty());
    scene_ = dynamic_cast<Ozi_MakeUp*>(scene->children().front().get());
    ASSERT_NE(scene_, nullptr);
    clearEvents();
}

engine::Vec2 MakeupScene::toPixels(engine::Vec2 layerPoint) const {
    return engine::SceneManager::instance().view()->toPixels(scene_->toWorldSpace(layerPoint));
}

void MakeupScene::touchDown(engine::Vec2 point) {
    platform_->touch(engine::TouchPhase::Began, toPixels(point));
}
void MakeupScene::touchMove(engine::Vec2 point) {
    platform_->touch(engine::TouchPhase::Moved, toPixels(point));
}
void MakeupScene::touchUp(engine::Vec2 point) {
    platform_->touch(engine::TouchPhase::Ended, toPixels(point));
}

void MakeupScene::tap(engine::Vec2 point) {
    touchDown(point);
    frame();
    touchUp(point);
}

void MakeupScene::tapNode(const engine::Node* node) {
    engine::Rect box = node->boundsInParent();
    engine::Vec2 centre{box.midX(), box.midY()};
    const engine::Node* parent = node->parent();
    if (parent && parent != scene_) centre = scene_->toNodeSpace(parent->toWorldSpace(centre));
    tap(centre);
}

void MakeupScene::drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
    touchDown(from);
    int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        touchMove(from + (to - from) * t);
        frame();
    }
    touchUp(to);
}

void MakeupScene::pressBack() {
    platform_->key(engine::KeyCode::Back, true);
    platform_->key(engine::KeyCode::Back, false);
}

void MakeupScene::advance(float seconds) {
    platform_->advance(seconds);
}
void MakeupScene::frame() {
    platform_->step(1);
}

std::string MakeupScene::runningLayerName() const {
    return engine::SceneManager::sceneName(engine::SceneManager::instance().runningScene());
}

std::vector<std::string> MakeupScene::effects() const {
    std::vector<std::string> files;
    for (const RecordedEvent& event : events_) {
        if (event.type == "effect") files.push_back(event.field("file"));
    }
    return files;
}

std::vector<std::string> MakeupScene::logLines() const {
    return logLines_;
}

void MakeupScene::clearEvents() {
    events_.clear();
    logLines_.clear();
}

int MakeupScene::hostCalls(const std::string& method) const {
    int count = 0;
    for (const RecordedEvent& event : events_) {
        if (event.type == "host" && event.field("method") == method) ++count;
    }
    return count;
}

engine::Vec2 MakeupScene::referencePosition(const engine::Node* node) const {
    engine::Vec2 p = node->position();
    return {p.x / scene_->refScaleX, p.y / scene_->refScaleY};
}
