// The dress-up scene's test fixture: headless platform, recorded sounds, log and host, virtual
// clock.
#include "tests/scenes/dressup/dressup_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/scene_manager.h"
#include "scenes/dressup/dressup_tables.h"

using namespace dressup;

// The random source belongs to the whole process, so it is emptied here for the next test.
void DressupScene::TearDown() {
    harness_.reset();
    engine::setRandomSource({});
}

void DressupScene::start(gametest::HarnessOptions options, const std::function<void()>& makeUp) {
    // The old harness must go before the new one is made; a plain assignment would build the
    // second while the first still stood.
    harness_.reset();
    harness_ = std::make_unique<gametest::GameHarness>(options);
    ASSERT_TRUE(harness_->launch());
    // Runs between launch and build, so a test can set the globals that the build reads.
    if (makeUp) makeUp();
    buildScene();
}

// Builds the scene again in the same harness, without a new launch, so whatever outlives a scene
// is still there.
void DressupScene::revisit() {
    buildScene();
}

void DressupScene::buildScene() {
    engine::Scene* built = Ozi_DressUp::createScene();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->children().size(), 1u);
    // The scene is a wrapper around a single layer, and that layer is what the tests work on. This
    // is a plain pointer, renewed by each build.
    scene_ = dynamic_cast<Ozi_DressUp*>(built->children().front().get());
    ASSERT_NE(scene_, nullptr);
    // Without a fade the scene runs at once, its clock at zero.
    engine::SceneManager::instance().replaceScene(built, 0);
    ASSERT_EQ(runningLayerName(), "Ozi_DressUp");
    // Tests therefore see only what happens once the scene is running, not the events of launch
    // and build.
    harness_->clearEvents();
}

// Takes a point in the scene's own units and divides by the scales, since the harness expects
// reference units: on a screen 1366 wide, x 683 becomes 384.
void DressupScene::tap(engine::Vec2 p) {
    harness_->tap({p.x / scene_->refScaleX, p.y / scene_->refScaleY});
}

// Aims at the middle of the node's box, not at its position, which may lie on an edge when the
// anchor is off centre.
void DressupScene::tapNode(const engine::Node* node) {
    engine::Rect box = node->boundsInParent();
    engine::Vec2 centre{box.midX(), box.midY()};
    // The home button's box is in its menu's space.
    const engine::Node* parent = node->parent();
    if (parent && parent != scene_) centre = scene_->toNodeSpace(parent->toWorldSpace(centre));
    tap(centre);
}

// Lets one frame pass before each move. With 4 frames the moves land at 0.25, 0.5, 0.75 and 1 of
// the way, so the last one is already at the end point when the touch is released. With 0 frames
// there is only a press and a release.
void DressupScene::drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    auto reference = [this](engine::Vec2 p) {
        return engine::Vec2{p.x / scene_->refScaleX, p.y / scene_->refScaleY};
    };
    harness_->touch(engine::TouchPhase::Began, reference(from));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        harness_->frames(1);
        harness_->touch(engine::TouchPhase::Moved, reference(from + (to - from) * t));
    }
    harness_->touch(engine::TouchPhase::Ended, reference(to));
}

void DressupScene::advance(double seconds) {
    harness_->seconds(seconds);
}

// Looks a category up by its row's code, which need not be its place in the array.
CategoryNodes& DressupScene::categoryWithCode(int code) {
    auto found = std::find_if(std::begin(scene_->categories), std::end(scene_->categories),
                              [code](const CategoryNodes& c) { return c.row->code == code; });
    EXPECT_NE(found, std::end(scene_->categories)) << "no category has the code " << code;
    return *found;
}

void DressupScene::openCategory(const CategoryNodes& category) {
    const int page = category.row->buttonPage;
    // The page button of the page in view is the dimmed one.
    const bool secondInView = scene().toolNextButton->opacity() == kit::kDimmed;
    // Turns the page only when the wanted one is not in view. For a button on page 1 with the
    // second page showing, false differs from true and toolPrevButton is tapped.
    if ((page == 2) != secondInView) {
        tapNode(page == 2 ? scene().toolNextButton : scene().toolPrevButton);
    }
    tapNode(category.button);
}

// Items count from 1 and pages from 0, so (item - 1) / kThumbsPerPage puts the first
// kThumbsPerPage items on page 0. Each arrow tap has to change thumbPage, since the loops end only
// at the wanted page.
void DressupScene::putOn(const CategoryNodes& category, int item) {
    if (scene().openCategory != category.row->code) openCategory(category);
    while (scene().thumbPage < (item - 1) / kit::kThumbsPerPage) tapNode(scene().thumbDownArrow);
    while (scene().thumbPage > (item - 1) / kit::kThumbsPerPage) tapNode(scene().thumbUpArrow);
    tapNode(category.thumbs[item]);
}

// Lists the sound files in playing order, counted from the last time the events were cleared.
std::vector<std::string> DressupScene::effects() const {
    std::vector<std::string> files;
    for (const gametest::Event& event : harness_->events("effect")) {
        files.push_back(event.text("file"));
    }
    return files;
}

std::vector<std::string> DressupScene::logLines() const {
    return harness_->logTexts(kDressupLogTag);
}

std::vector<float> DressupScene::reportedHues() const {
    std::vector<float> values;
    // Must match the scene's log text exactly, down to the two spaces at its end; a line that ends
    // in 1.25 then gives the value 1.25.
    const std::string prefix = "Slide Method Value St =====  ";
    for (const std::string& line : logLines()) {
        if (line.rfind(prefix, 0) == 0) values.push_back(std::stof(line.substr(prefix.size())));
    }
    return values;
}

std::vector<std::string> DressupScene::hostMethods() const {
    std::vector<std::string> methods;
    for (const gametest::Event& event : harness_->events("host")) {
        methods.push_back(event.text("method"));
    }
    return methods;
}

std::string DressupScene::runningLayerName() const {
    return engine::SceneManager::sceneName(engine::SceneManager::instance().runningScene());
}

// Undoes the scaling of the position within the parent, so a node inside the menu gives its offset
// from the menu.
engine::Vec2 DressupScene::referencePosition(const engine::Node* node) const {
    engine::Vec2 p = node->position();
    return {p.x / scene_->refScaleX, p.y / scene_->refScaleY};
}

::testing::AssertionResult DressupScene::isAt(const engine::Node* node,
                                              engine::Vec2 reference) const {
    const engine::Vec2 at = referencePosition(node);
    auto close = [](float a, float b) {
        // Allows 0.01 up to a distance of 1000 and grows with the distance after that: 0.012 at
        // 1200 and 5 at 500000, where floats are too coarse for a fixed 0.01.
        return std::abs(a - b) <= 0.01f * std::max(1.0f, std::abs(b) / 1000);
    };
    if (close(at.x, reference.x) && close(at.y, reference.y)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << node->name() << " stands at " << gametest::describe(at)
                                         << ", not at " << gametest::describe(reference);
}
