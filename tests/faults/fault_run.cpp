// The damaged asset copy and the way through the game that every fault run takes.
#include "tests/faults/fault_run.h"

#include <filesystem>
#include <fstream>

#include "engine/scene/menu.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_system.h"
#include "engine/storage/stored_settings.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/makeup/ozi_makeup.h"
#include "scenes/title/hello_world.h"

namespace faults {

namespace fs = std::filesystem;

namespace {

constexpr double kFade = 0.6;           // seconds: a 0.5 s fade and a frame or two to spare
constexpr double kCarouselMove = 1.05;  // seconds: the carousel's move and its pause of input

// Looks only at the first child of the running scene, so the game's layer has to be added to its
// scene before anything else. The dynamic_cast makes this null when another kind of scene is
// running, as well as when no scene runs or the scene is empty.
template <class Layer>
Layer* runningLayer() {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<Layer*>(scene->children().front().get());
}

}  // namespace

// ---- DamagedAssets ----------------------------------------------------------------------------

DamagedAssets::DamagedAssets() {
    // Runs as the fixture is built, so each test damages its own copy. This overload of copy
    // throws on failure, so a missing asset folder stops the test before its body starts.
    fs::copy(MAKEOVER_TEST_ASSETS, copy_.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// A fatal assertion leaves only this function, not the test that called it. The test is marked
// failed, but its body goes on unless it checks for the failure itself. The same holds for
// truncate and overwrite.
void DamagedAssets::remove(std::string_view name) const {
    ASSERT_TRUE(fs::remove(copy_.file(name))) << name << " was not among the assets";
}

void DamagedAssets::truncate(std::string_view name) const {
    const std::string path = copy_.file(name);
    std::error_code ec;
    // The error_code form turns a wrong name into a named test failure instead of an exception.
    const auto size = fs::file_size(path, ec);
    ASSERT_FALSE(ec) << name << " was not among the assets";
    // The division rounds down: a 5-byte file keeps 2 bytes and a 1-byte file ends up empty.
    fs::resize_file(path, size / 2);
}

void DamagedAssets::overwrite(std::string_view name, std::string_view bytes) const {
    // Without this check a mistyped name could leave every real asset intact, and the test would
    // pass without having damaged anything.
    ASSERT_TRUE(fs::exists(copy_.file(name))) << name << " was not among the assets";
    copy_.write(name, bytes);
}

// ---- FaultRun ---------------------------------------------------------------------------------

void FaultRun::TearDown() {
    // The harness goes here rather than with the members, because a derived fixture's members,
    // such as a temporary folder the running game writes to, are destroyed before this class's
    // own. Overrides must therefore still call this.
    game_.reset();
}

::testing::AssertionResult FaultRun::launch(gametest::HarnessOptions options,
                                            const std::function<void()>& beforeLaunch) {
    // Frames are drawn for real: a broken picture must survive the renderer too, and the photo
    // needs a context.
    options.graphics = true;
    // A small 3:4 screen lays out exactly as the reference one and draws four times faster.
    options.screenWidth = 384;
    options.screenHeight = 512;
    game_ = std::make_unique<gametest::GameHarness>(options);
    engine::FileSystem::instance().setAssetRoot(assets.folder());
    if (beforeLaunch) beforeLaunch();
    if (!game_->launch()) return ::testing::AssertionFailure() << "the launch reported failure";
    return expectScene("HelloWorld");
}

::testing::AssertionResult FaultRun::expectScene(const char* name) const {
    if (game_->sceneName() == name) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << name << " running, found \"" << game_->sceneName() << "\"";
}

// The pointer belongs to the scene and is good only while that scene runs, so each step asks for
// it again instead of keeping it across a scene change.
HelloWorld* FaultRun::title() const {
    return runningLayer<HelloWorld>();
}
Ozi_MakeUp* FaultRun::makeUp() const {
    return runningLayer<Ozi_MakeUp>();
}
Ozi_DressUp* FaultRun::dressUp() const {
    return runningLayer<Ozi_DressUp>();
}

// The box is in the parent's coordinates, so it is the parent, not the node, that converts the
// centre to world space; a node without a parent is taken to be there already. The node must not
// be null.
void FaultRun::tapNode(const engine::Node* node) {
    const engine::Rect box = node->boundsInParent();
    engine::Vec2 centre{box.midX(), box.midY()};
    if (const engine::Node* parent = node->parent()) centre = parent->toWorldSpace(centre);
    game_->tap(game_->toReference(centre));
}

::testing::AssertionResult FaultRun::titleButtonsArrive() {
    if (!title()) return expectScene("HelloWorld");
    // The slowest button slides for 2 s after waiting 1 s.
    game_->seconds(3.1);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FaultRun::playFromTitle() {
    HelloWorld* layer = title();
    if (!layer) return expectScene("HelloWorld");
    tapNode(layer->playButton);
    game_->seconds(kFade);
    return expectScene("Ozi_MakeUp");
}

::testing::AssertionResult FaultRun::makeUpEveryCategory(int item) {
    Ozi_MakeUp* layer = makeUp();
    if (!layer) return expectScene("Ozi_MakeUp");
    // The categories stand in the carousel's order.
    for (int phase = 0; phase < 4; ++phase) {
        // Phases only move forward here, and a category already in front needs no tap. Each tap
        // waits out the move, since the carousel takes no input until it is over.
        while (layer->phase < phase) {
            const int before = layer->phase;
            tapNode(layer->phaseNextButton);
            game_->seconds(kCarouselMove);
            // Without this check, a carousel that ignores its button would keep the loop going
            // forever.
            if (layer->phase == before)
                return ::testing::AssertionFailure() << "the carousel stuck at phase " << before;
        }
        tapNode(layer->categories[phase].button);
        // Thumbnails come three to a page and items count from 1: items 1 to 3 need no arrow tap,
        // 4 to 6 need one, and 7 needs two.
        for (int page = 0; page < (item - 1) / 3; ++page) tapNode(layer->thumbDownArrow);
        // Eyelashes cannot go on shut eyes.
        for (int i = 0; i < 30 && layer->eyesClosed; ++i) game_->frames(1);
        // The wait above gives up after 30 frames and the tap is made regardless; an item that was
        // refused shows up in the flags checked below.
        tapNode(layer->categories[phase].thumbs[item]);
    }
    if (!(layer->eyeDone && layer->eyeshadowDone && layer->eyelashDone && layer->blushDone)) {
        return ::testing::AssertionFailure()
               << "categories done: eyes " << layer->eyeDone << ", eyeshadow "
               << layer->eyeshadowDone << ", eyelashes " << layer->eyelashDone << ", blush "
               << layer->blushDone;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FaultRun::nextToDressUp() {
    Ozi_MakeUp* layer = makeUp();
    if (!layer) return expectScene("Ozi_MakeUp");
    game_->seconds(1.1);
    tapNode(layer->nextSceneButton);
    game_->seconds(kFade);
    return expectScene("Ozi_DressUp");
}

::testing::AssertionResult FaultRun::putOnHair(int item) {
    Ozi_DressUp* layer = dressUp();
    if (!layer) return expectScene("Ozi_DressUp");
    tapNode(layer->hairButton);
    for (int page = 0; page < (item - 1) / 3; ++page) tapNode(layer->thumbDownArrow);
    tapNode(layer->hairThumbs[item]);
    // Success means the taps were made; whether the hair changed is not looked at here.
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FaultRun::openShowcase() {
    Ozi_DressUp* layer = dressUp();
    if (!layer) return expectScene("Ozi_DressUp");
    tapNode(layer->doneButton);
    game_->frames(1);
    const engine::Vec2 camera = game_->referencePosition(layer->cameraButton);
    // A coordinate above 1000 on either axis counts as parked: (1200, 300) fails, while exactly
    // 1000 still passes.
    if (camera.x > 1000 || camera.y > 1000)
        return ::testing::AssertionFailure() << "the camera button stayed parked";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FaultRun::takePhoto() {
    Ozi_DressUp* layer = dressUp();
    if (!layer) return expectScene("Ozi_DressUp");
    tapNode(layer->cameraButton);
    game_->frames(1);
    return expectScene("Ozi_DressUp");
}

::testing::AssertionResult FaultRun::sharePhoto() {
    Ozi_DressUp* layer = dressUp();
    if (!layer) return expectScene("Ozi_DressUp");
    tapNode(layer->shareButton);
    game_->frames(1);
    return expectScene("Ozi_DressUp");
}

::testing::AssertionResult FaultRun::switchShowcaseBackground() {
    Ozi_DressUp* layer = dressUp();
    if (!layer) return expectScene("Ozi_DressUp");
    tapNode(layer->bgChangeButton);
    game_->frames(1);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FaultRun::goHome() {
    Ozi_DressUp* layer = dressUp();
    if (!layer) return expectScene("Ozi_DressUp");
    tapNode(layer->homeItem);
    game_->seconds(kFade);
    return expectScene("HelloWorld");
}

::testing::AssertionResult FaultRun::playWholeGame() {
    struct Step {
        const char* name;
        ::testing::AssertionResult (*run)(FaultRun&);
    };
    // The order matters: each step starts from the scene the one before it left, and going home
    // comes last because it leaves the dress-up scene. The lambdas capture nothing, so they
    // convert to plain function pointers and the table can be constexpr.
    static constexpr Step kSteps[] = {
        {"the title's buttons arrive", [](FaultRun& r) { return r.titleButtonsArrive(); }},
        {"play", [](FaultRun& r) { return r.playFromTitle(); }},
        {"make-up", [](FaultRun& r) { return r.makeUpEveryCategory(); }},
        {"next", [](FaultRun& r) { return r.nextToDressUp(); }},
        {"hair", [](FaultRun& r) { return r.putOnHair(1); }},
        {"done", [](FaultRun& r) { return r.openShowcase(); }},
        {"background", [](FaultRun& r) { return r.switchShowcaseBackground(); }},
        {"photo", [](FaultRun& r) { return r.takePhoto(); }},
        {"share", [](FaultRun& r) { return r.sharePhoto(); }},
        {"home", [](FaultRun& r) { return r.goHome(); }},
    };
    for (const Step& step : kSteps) {
        ::testing::AssertionResult result = step.run(*this);
        // Stops at the first failure and puts the step's name in front, as in: play: expected
        // Ozi_MakeUp running, found "HelloWorld".
        if (!result) return ::testing::AssertionFailure() << step.name << ": " << result.message();
    }
    return framesKeepRunning();
}

::testing::AssertionResult FaultRun::framesKeepRunning() {
    auto& manager = engine::SceneManager::instance();
    const auto framesBefore = manager.frames();
    const std::string scene = game_->sceneName();
    game_->seconds(1.0);
    // The count must match exactly: from 500 frames, one second has to end at 560.
    if (manager.frames() != framesBefore + 60)
        return ::testing::AssertionFailure()
               << "a second ran " << (manager.frames() - framesBefore) << " frames, not 60";
    if (game_->sceneName() != scene)
        return ::testing::AssertionFailure() << scene << " gave way to " << game_->sceneName();
    return ::testing::AssertionSuccess();
}

// A plain, case-sensitive substring search that yields a line once however often it holds the
// needle. Tests that count lines for one method add the colon to narrow the match.
std::vector<std::string> FaultRun::linesNaming(std::string_view needle) const {
    std::vector<std::string> lines;
    for (const gametest::Event& event : game_->events("log")) {
        const std::string text = event.text("text");
        if (text.find(needle) != std::string::npos) lines.push_back(text);
    }
    return lines;
}

// Repeats are kept, so tests can compare the whole sequence of calls, such as two adverts before
// the photo and the share.
std::vector<std::string> FaultRun::hostMethods() const {
    std::vector<std::string> methods;
    for (const gametest::Event& event : game_->events("host"))
        methods.push_back(event.text("method"));
    return methods;
}

// Holds an entry for each effect event, repeats included, which lets a test count two clicks while
// the log names the missing file once.
std::vector<std::string> FaultRun::effects() const {
    std::vector<std::string> files;
    for (const gametest::Event& event : game_->events("effect"))
        files.push_back(event.text("file"));
    return files;
}

}  // namespace faults
