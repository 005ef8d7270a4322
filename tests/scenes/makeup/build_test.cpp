// The make-up scene as it stands once built: every node's picture, place, order and first state.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_system.h"
#include "sprites/sprite_with_hue.h"
#include "tests/scenes/makeup/makeup_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// One expected node, in units of the 768 x 1024 reference frame, so the same row serves both
// screens once positions are divided, and scales multiplied, by the scene's factors.
struct NodeRow {
    const char* name;
    const char* texture;
    engine::Vec2 position;  // reference frame
    int z;
    float scale;  // times refScale on both axes
    bool visible;
    int opacity;
};

// The layout a player sees on entering, node by node.
const NodeRow kExpectedNodes[] = {
    {"bgSprite", "ozi_makeup_bg.png", {384, 512}, 0, 1, true, 255},
    {"bodySprite", "ozi_Makeup_Char.png", {500, 312}, 0, 1, true, 255},
    {"eyeshadowSprite", "ozi_makeup_shadow_1.png", {371, 601}, 1, 1, false, 255},
    {"whiteEyeSprite", "ozi_Makeup_white_eye.png", {371, 601}, 2, 1, true, 255},
    {"eyeSprite", "ozi_makeup_eye_1.png", {371, 601}, 5, 1, true, 255},
    {"closedEyeSprite", "ozi_Makeup_close_eye.png", {371, 601}, 2, 1, false, 255},
    {"eyelashSprite", "ozi_Makeup_eyelash.png", {371, 601}, 5, 1, true, 255},
    {"blushSprite", "ozi_makeup_blush_1.png", {371, 601}, 2, 1, false, 255},
    {"hairSprite", "ozi_Makeup_Hair.png", {500, 312}, 5, 1, true, 255},
    {"hornSprite", "ozi_dressup_horn_6.png", {548, 458}, 5, 1.2f, true, 255},
    {"toolPanelSprite", "spasection_toolpanel.png", {383, 0}, 10, 1, true, 255},
    {"sideDeskSprite", "dressup_side_pnl.png", {1200, 531.883484f}, 9, 1, true, 255},
    {"thumbUpArrow", "dressup_up.png", {1200, 808}, 10, 1, true, 100},
    {"thumbDownArrow", "dressup_down.png", {1200, 255}, 10, 1, true, 255},
    {"nextSceneButton", "next.png", {5000000, 5000000}, 100, 1, true, 255},
    {"phaseNextButton", "next_btn.png", {714, 75}, 11, 1, true, 255},
    {"phasePrevButton", "prev_btn.png", {55, 75}, 11, 1, true, 50},
    {"eyeDesk", "eye_desk.png", {384, 70}, 10, 1, true, 255},
    {"eyeshadowDesk", "eye_shadow.png", {1152, 70}, 10, 1, true, 255},
    {"eyelashDesk", "eyelesh_desk.png", {1152, 120}, 10, 1, true, 255},
    {"blushDesk", "makeup_desk.png", {1152, 110}, 10, 1, true, 255},
};

// A screen size and the factors the scene should derive from it. The design is 1024 units high, so
// 1080 x 1920 is 1080 * 1024 / 1920 = 576 units wide: 576 / 768 = 0.75 across and 1 up.
struct Screen {
    int width, height;
    float refScaleX, refScaleY;
};

class MakeupBuild : public MakeupScene, public ::testing::WithParamInterface<Screen> {
  protected:
    // The fixture's own set-up comes first; the scene is then started at the size of the current
    // parameter, so each TEST_P body finds it already built.
    void SetUp() override {
        MakeupScene::SetUp();
        start(GetParam().width, GetParam().height);
    }
};

TEST_P(MakeupBuild, ScalesFollowTheScreen) {
    EXPECT_FLOAT_EQ(scene().refScaleX, GetParam().refScaleX);
    EXPECT_FLOAT_EQ(scene().refScaleY, GetParam().refScaleY);
}

TEST_P(MakeupBuild, EverySpriteHasItsPicturePlaceOrderScaleAndFirstState) {
    const float sx = scene().refScaleX, sy = scene().refScaleY;
    for (const NodeRow& row : kExpectedNodes) {
        SCOPED_TRACE(row.name);
        // A missing name and a node of another type both end as null here, and the assertion then
        // leaves the test before the pointer is used.
        auto* sprite = dynamic_cast<engine::Sprite*>(scene().childNamed(row.name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->file(), row.texture);
        engine::Vec2 at = referencePosition(sprite);
        // The tolerance grows with the coordinate. Up to 1000 it stays 0.01; for the parked button
        // at 5000000 it is 0.01 * 5000 = 50, because floats of that size are half a unit apart and
        // 0.01 would demand an exact match.
        EXPECT_NEAR(at.x, row.position.x, 0.01f * std::max(1.f, row.position.x / 1000));
        EXPECT_NEAR(at.y, row.position.y, 0.01f * std::max(1.f, row.position.y / 1000));
        EXPECT_EQ(sprite->zOrder(), row.z);
        // The row's scale multiplies each axis's own factor: on the tall screen the horn's 1.2
        // becomes 0.9 across and stays 1.2 up.
        EXPECT_FLOAT_EQ(sprite->scaleX(), row.scale * sx);
        EXPECT_FLOAT_EQ(sprite->scaleY(), row.scale * sy);
        EXPECT_EQ(sprite->isVisible(), row.visible);
        EXPECT_EQ(sprite->opacity(), row.opacity);
    }
    // Anchored at the middle of its bottom edge and placed at y 0, the panel rises from the bottom
    // of the screen instead of being half below it.
    EXPECT_EQ(scene().toolPanelSprite->anchor(), (engine::Vec2{0.5f, 0}));
}

TEST_P(MakeupBuild, EveryThumbnailExistsParkedWithItsOwnPicture) {
    // The two arrays run in step: index `c` picks a node name prefix and the picture prefix of the
    // same category, so a new category needs an entry in both and a higher loop bound.
    const char* const prefixes[] = {"eyeThumbs", "eyeshadowThumbs", "eyelashThumbs", "blushThumbs"};
    const char* const pictures[] = {"ozi_eye_thumb_", "ozi_shadow_thumb_", "ozi_eyelash_thumb_",
                                    "ozi_blush_thumb_"};
    for (int c = 0; c < 4; ++c) {
        // Thumbnails count from 1, matching the numbers in their picture files, which is why slot
        // 0 of the array is expected to be null further down.
        for (int n = 1; n <= 15; ++n) {
            std::string name = std::string(prefixes[c]) + "[" + std::to_string(n) + "]";
            SCOPED_TRACE(name);
            auto* thumb = dynamic_cast<engine::Sprite*>(scene().childNamed(name));
            ASSERT_NE(thumb, nullptr);
            EXPECT_EQ(thumb->file(), std::string(pictures[c]) + std::to_string(n) + ".png");
            // The parking place lies far outside the 768 x 1024 frame, so a thumbnail exists from
            // the start but is not seen until it is moved into a slot.
            EXPECT_EQ(referencePosition(thumb), (engine::Vec2{500000, 500000}));
            EXPECT_EQ(thumb->zOrder(), 10);
            EXPECT_FLOAT_EQ(thumb->scaleX(), scene().refScaleX);
            EXPECT_FLOAT_EQ(thumb->scaleY(), scene().refScaleY);
        }
    }
    EXPECT_EQ(scene().eyeThumbs[0], nullptr);
}

// Each category's nodes are held once, in its row's place; the game's names are views of them.
TEST_P(MakeupBuild, TheGamesNamesReachTheNodesEachCategoryBuilt) {
    Ozi_MakeUp& m = scene();
    // Index 15 is the last thumbnail of a category, so a view that is too short or shifted by one
    // shows up here.
    const std::pair<const char*, const engine::Node*> named[] = {
        {"eyeDesk", m.eyeDesk},
        {"eyeSprite", m.eyeSprite},
        {"eyeThumbs[15]", m.eyeThumbs[15]},
        {"eyeshadowDesk", m.eyeshadowDesk},
        {"eyeshadowSprite", m.eyeshadowSprite},
        {"eyeshadowThumbs[15]", m.eyeshadowThumbs[15]},
        {"eyelashDesk", m.eyelashDesk},
        {"eyelashSprite", m.eyelashSprite},
        {"eyelashThumbs[15]", m.eyelashThumbs[15]},
        {"blushDesk", m.blushDesk},
        {"blushSprite", m.blushSprite},
        {"blushThumbs[15]", m.blushThumbs[15]},
    };
    for (const auto& [name, node] : named) {
        SCOPED_TRACE(name);
        ASSERT_NE(node, nullptr);
        // Compares pointers, so a second node carrying the same name would not do: the member must
        // be the very child the scene finds.
        EXPECT_EQ(m.childNamed(name), node);
    }
}

TEST_P(MakeupBuild, TheFaceIsTintableAndStartsUntinted) {
    // The lashes are left out of this list: only the eye, the eyeshadow and the blush are checked
    // for a hue.
    for (SpriteWithHue* part : {scene().eyeSprite, scene().eyeshadowSprite, scene().blushSprite}) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getHue(), 0.0f);
    }
}

TEST_P(MakeupBuild, SliderWaitsParkedAndTurnedUpright) {
    engine::Slider* slider = scene().hueSlider;
    ASSERT_EQ(slider, scene().childNamed("hueSlider"));
    EXPECT_EQ(slider->zOrder(), 40);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_EQ(slider->anchor(), (engine::Vec2{0.5f, 1}));
    // A quarter turn lays the slider's own x axis along the screen's height, so the track stands
    // upright.
    EXPECT_EQ(slider->rotation(), 90);
    EXPECT_EQ(referencePosition(slider), (engine::Vec2{5000, 5000}));
    // Turned upright, its length takes the height's factor and its width the width's.
    EXPECT_FLOAT_EQ(slider->scaleX(), scene().refScaleY);
    // With the axes swapped by the turn, the tall screen gives 1 along the track and 0.75 across
    // it.
    EXPECT_FLOAT_EQ(slider->scaleY(), scene().refScaleX);
}

TEST_P(MakeupBuild, HomeButtonStandsTopLeftOverEverything) {
    ASSERT_EQ(scene().homeMenu, scene().childNamed("homeMenu"));
    EXPECT_EQ(scene().homeMenu->zOrder(), 1000);
    // The button is a child of the menu, so its position is in the menu's space. It is first taken
    // to world space and then divided by the factors to compare with the reference frame.
    engine::Vec2 world = scene().homeMenu->toWorldSpace(scene().homeItem->position());
    engine::Vec2 reference{world.x / scene().refScaleX, world.y / scene().refScaleY};
    EXPECT_NEAR(reference.x, 74, 0.01);
    EXPECT_NEAR(reference.y, 812, 0.01);
    EXPECT_FLOAT_EQ(scene().homeItem->scaleX(), scene().refScaleX);
    EXPECT_FLOAT_EQ(scene().homeItem->scaleY(), scene().refScaleY);
}

// Among equal z-orders the later added is drawn on top: the face relies on it.
TEST_P(MakeupBuild, EqualZOrdersDrawInTheOrderTheyWereAdded) {
    std::map<int, std::vector<std::string>> byZ;
    for (const auto& child : scene().children()) {
        // The sixty thumbnails share z-order 10 with the buttons and arrows; leaving them out
        // keeps the list for 10 to the nodes named below.
        if (child->name().find("Thumbs[") == std::string::npos) {
            byZ[child->zOrder()].push_back(child->name());
        }
    }
    using Names = std::vector<std::string>;
    // The background has to come before the body, or it would cover the character at the same
    // z-order.
    EXPECT_EQ(byZ[0], (Names{"bgSprite", "bodySprite"}));
    EXPECT_EQ(byZ[2], (Names{"whiteEyeSprite", "closedEyeSprite", "blushSprite"}));
    // Read from back to front: the lashes lie over the eye, the hair over both, and the horn over
    // the hair.
    EXPECT_EQ(byZ[5], (Names{"eyeSprite", "eyelashSprite", "hairSprite", "hornSprite"}));
    EXPECT_EQ(byZ[10], (Names{"toolPanelSprite", "thumbUpArrow", "thumbDownArrow", "eyeDesk",
                              "eyeshadowDesk", "eyelashDesk", "blushDesk"}));
    EXPECT_EQ(byZ[11], (Names{"phaseNextButton", "phasePrevButton"}));
}

TEST_P(MakeupBuild, StartsWithEveryCounterAtZeroAndTheNextButtonPulsingWhileParked) {
    EXPECT_EQ(scene().phase, 0);
    EXPECT_EQ(scene().thumbPage, 0);
    EXPECT_EQ(scene().openCategory, 0);
    EXPECT_EQ(scene().sliderPart, 0);
    EXPECT_EQ(scene().eyesClosed, 0);
    EXPECT_EQ(scene().eyeDone + scene().eyeshadowDone + scene().eyelashDone + scene().blushDone, 0);
    EXPECT_EQ(scene().lastParticle, nullptr);

    const float sx = scene().refScaleX, sy = scene().refScaleY;
    // The pulse is a single action on the button, already running although the button is parked
    // far off screen.
    EXPECT_EQ(scene().nextSceneButton->runningActionCount(), 1u);
    advance(0.5f);
    // One pulse takes a second: down to nine tenths after half of it, which is 0.675 across on the
    // tall screen, and back to full size at the end. The 0.02 leaves room for time moving in whole
    // frames.
    EXPECT_NEAR(scene().nextSceneButton->scaleX(), 0.9f * sx, 0.02f);
    EXPECT_NEAR(scene().nextSceneButton->scaleY(), 0.9f * sy, 0.02f);
    advance(0.5f);
    EXPECT_NEAR(scene().nextSceneButton->scaleX(), sx, 0.02f);
    // Still exactly one action after a full pulse, so it repeats and has neither run out nor been
    // started a second time.
    EXPECT_EQ(scene().nextSceneButton->runningActionCount(), 1u);
}

// Names each run after its screen, such as "1080x1920". GoogleTest wants these names unique and
// made of letters, digits or underscores, so two rows of the same size would clash.
std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Every TEST_P above runs once per screen: the first has both factors at 1, the second tells the
// two axes apart, so a mix-up of x and y fails there.
INSTANTIATE_TEST_SUITE_P(Screens, MakeupBuild,
                         ::testing::Values(Screen{768, 1024, 1, 1}, Screen{1080, 1920, 0.75f, 1}),
                         screenName);

// The scene's own settings of the slider report nothing, so building writes no global.
TEST_F(MakeupScene, BuildingWritesNoGlobalAndGreetsAfterOneSecond) {
    // Both globals get marks before the build, and `keepGlobals` carries them through `start`. The
    // mark 4.0 differs from the slider's first value of 0.2, so a slider report written into it
    // would be noticed.
    Ozi_Eye_Color = 4.0f;
    OZI_BRIDGE_EYES = 9;
    start(768, 1024, /*keepGlobals=*/true);
    EXPECT_EQ(Ozi_Eye_Color, 4.0f);
    EXPECT_EQ(OZI_BRIDGE_EYES, 9);
    // The two steps bracket the greeting: nothing at 0.9 seconds, one sound by 1.1.
    advance(0.9f);
    EXPECT_TRUE(effects().empty());
    advance(0.2f);
    EXPECT_EQ(effects(), std::vector<std::string>{"makeup_sound.mp3"});
}

// A broken install leaves the player on the scene they are on; the engine names the picture once
// and the scene adds no line of its own.
TEST_F(MakeupScene, AMissingPictureBuildsNoSceneAndSaysWhich) {
    // A normal start first, so there is a running scene for the failed build to leave alone.
    start(768, 1024);
    testing_support::TempFolder emptyAssets;
    // The start above has loaded the make-up's pictures, and the second build would find them in
    // the cache without reading the empty folder.
    engine::TextureCache::instance().clear();
    engine::FileSystem::instance().setAssetRoot(emptyAssets.path());
    // Drops the log of the good start, so what is counted below comes from the failed build.
    clearEvents();
    engine::Scene* scene = Ozi_MakeUp::createScene();
    // Put back before the back key is pressed: the cache is empty now, so the title has to load
    // its pictures from the real assets.
    engine::FileSystem::instance().setAssetRoot(MAKEOVER_TEST_ASSETS);
    EXPECT_EQ(scene, nullptr);
    std::vector<std::string> naming;
    for (const gametest::Event& event : events()) {
        const std::string text = event.text("text");
        // Keeps only log lines that name the background in quotes; other events and other lines do
        // not count towards the one expected.
        if (event.type == "log" && text.find("\"ozi_makeup_bg.png\"") != std::string::npos)
            naming.push_back(text);
    }
    EXPECT_EQ(naming.size(), 1u);
    EXPECT_TRUE(logLines().empty()) << logLines().front();

    // The half-built layer left no listener behind: the running scene still hears the back key.
    pressBack();
    advance(0.6f);
    // Reaching the title shows that the back key was heard by the running make-up scene and led
    // home.
    EXPECT_EQ(runningLayerName(), "HelloWorld");
}

}  // namespace
