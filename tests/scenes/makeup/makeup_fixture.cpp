// The make-up scene's test fixture: headless platform, recorded sounds and log, virtual clock.
#include "tests/scenes/makeup/makeup_fixture.h"

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "scenes/makeup/makeup_tables.h"

namespace {

// The globals a player's choices leave behind, carried from one run into the next.
struct Choices {
    // The OZI_BRIDGE item numbers, where 0 means that nothing was chosen.
    std::int32_t eyes, eyeshadow, eyelash, blush;
    float eyeColour, eyeshadowColour, blushColour;
    // The values fill the fields by position, so this list must keep the order in which they are
    // declared.
    static Choices now() {
        return {OZI_BRIDGE_EYES, OZI_BRIDGE_EYESHADOW, OZI_BRIDGE_EYELASH, OZI_BRIDGE_BLUZER,
                Ozi_Eye_Color,   Ozi_Eyeshadow_Color,  Ozi_Blush_Color};
    }
    // Must write back the same seven globals that now() reads; one left out would keep the value
    // from the new launch.
    void restore() const {
        OZI_BRIDGE_EYES = eyes;
        OZI_BRIDGE_EYESHADOW = eyeshadow;
        OZI_BRIDGE_EYELASH = eyelash;
        OZI_BRIDGE_BLUZER = blush;
        Ozi_Eye_Color = eyeColour;
        Ozi_Eyeshadow_Color = eyeshadowColour;
        Ozi_Blush_Color = blushColour;
    }
};

}  // namespace

MakeupScene::MakeupScene() = default;
MakeupScene::~MakeupScene() = default;

// Starts nothing, because the screen size is not known here. MakeupPlay calls start() in its own
// SetUp, and a test may call it again for another screen.
void MakeupScene::SetUp() {}

void MakeupScene::TearDown() {
    // The game goes first, while its random source is still in place; then the source is cleared
    // for the next test.
    harness_.reset();
    engine::setRandomSource({});
}

// Can be called more than once in a test. The assertions leave only this function: GoogleTest
// skips the test body after a fatal failure in SetUp, but not after one in a start() called from
// the body.
void MakeupScene::start(int pixelWidth, int pixelHeight, bool keepGlobals) {
    // Taken before the old game is dropped and the new one launched, since either could change the
    // globals.
    Choices kept = Choices::now();
    // Without this, the assignment below would build the new game before destroying the old one,
    // and two would briefly share the same scene manager and globals.
    harness_.reset();
    gametest::HarnessOptions options;
    options.screenWidth = pixelWidth;
    options.screenHeight = pixelHeight;
    options.javaHost = true;
    harness_ = std::make_unique<gametest::GameHarness>(options);
    ASSERT_TRUE(harness_->launch());
    // Placed between launch and scene: earlier, the launch could overwrite the values; later, the
    // scene would be built without seeing them.
    if (keepGlobals) kept.restore();

    engine::Scene* scene = Ozi_MakeUp::createScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->children().empty());
    // The layer is the scene's first child. This pointer does not own it; the scene does.
    scene_ = dynamic_cast<Ozi_MakeUp*>(scene->children().front().get());
    ASSERT_NE(scene_, nullptr);
    // Without a fade the scene runs at once, its clock at zero.
    engine::SceneManager::instance().replaceScene(scene, 0);
    ASSERT_EQ(runningLayerName(), "Ozi_MakeUp");
    // Drops what launch and scene building recorded, so a test starts with an empty list.
    clearEvents();
}

// Goes from layer to world units and then to screen pixels, because the platform takes touches in
// pixels. Tests can thus use layer units on a screen of any size.
engine::Vec2 MakeupScene::toPixels(engine::Vec2 layerPoint) const {
    return engine::SceneManager::instance().view()->toPixels(scene_->toWorldSpace(layerPoint));
}

void MakeupScene::touchDown(engine::Vec2 point) {
    harness_->platform().touch(engine::TouchPhase::Began, toPixels(point));
}
void MakeupScene::touchMove(engine::Vec2 point) {
    harness_->platform().touch(engine::TouchPhase::Moved, toPixels(point));
}
void MakeupScene::touchUp(engine::Vec2 point) {
    harness_->platform().touch(engine::TouchPhase::Ended, toPixels(point));
}

// The frame between down and up moves the clock, so a tap costs 1/60 s. Tests that need the state
// before that frame call touchDown() themselves.
void MakeupScene::tap(engine::Vec2 point) {
    touchDown(point);
    frame();
    touchUp(point);
}

void MakeupScene::tapNode(const engine::Node* node) {
    engine::Rect box = node->boundsInParent();
    engine::Vec2 centre{box.midX(), box.midY()};
    const engine::Node* parent = node->parent();
    // The box is in the parent's units. For a node nested deeper, such as an item in a menu, the
    // centre goes through world space back into the layer's units.
    if (parent && parent != scene_) centre = scene_->toNodeSpace(parent->toWorldSpace(centre));
    tap(centre);
}

void MakeupScene::drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
    touchDown(from);
    // 0.4 s gives 24 moves. At least one is made, so a drag of zero seconds still reaches its end.
    int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    for (int i = 1; i <= frames; ++i) {
        // Runs from 1 / frames up to 1, so the last move lands on the end point before the finger
        // lifts there.
        float t = static_cast<float>(i) / frames;
        touchMove(from + (to - from) * t);
        frame();
    }
    touchUp(to);
}

void MakeupScene::pressBack() {
    harness_->platform().key(engine::KeyCode::Back, true);
    harness_->platform().key(engine::KeyCode::Back, false);
}

void MakeupScene::advance(float seconds) {
    harness_->platform().advance(seconds);
}
void MakeupScene::frame() {
    harness_->platform().step(1);
}

std::string MakeupScene::runningLayerName() const {
    return engine::SceneManager::sceneName(engine::SceneManager::instance().runningScene());
}

std::vector<std::string> MakeupScene::effects() const {
    std::vector<std::string> files;
    for (const gametest::Event& event : harness_->events("effect")) {
        files.push_back(event.text("file"));
    }
    return files;
}

std::vector<std::string> MakeupScene::logLines() const {
    // Filtered by the scene's tag, so lines logged under other tags stay out.
    return harness_->logTexts(makeup::kMakeupLogTag);
}

void MakeupScene::clearEvents() {
    harness_->clearEvents();
}

int MakeupScene::hostCalls(const std::string& method) const {
    // Held in a local so that begin and end belong to the same list.
    auto calls = harness_->events("host");
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& event) {
        return event.text("method") == method;
    }));
}

engine::Vec2 MakeupScene::referencePosition(const engine::Node* node) const {
    engine::Vec2 p = node->position();
    // Undoes the scene's scaling: with a horizontal factor of 0.75, a node at x 251.25 is reported
    // at 335.
    return {p.x / scene_->refScaleX, p.y / scene_->refScaleY};
}
