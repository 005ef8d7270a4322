// Building the dress-up scene: the make-up carried over, every node in its place, a fresh start.
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_system.h"
#include "scenes/dressup/dressup_tables.h"
#include "sprites/sprite_with_hue.h"
#include "tests/scenes/dressup/dressup_fixture.h"
#include "tests/support/temp_folder.h"

using namespace dressup;

namespace {

// What one sprite of the face should show. The picture is checked even for a hidden sprite, since
// a hidden one still holds item 1.
struct FacePart {
    const char* name;
    const char* file;
    bool visible;
    float hue;  // ignored for the eyelashes, a plain sprite
};

// One set of carried-over values and the face they should give. The item numbers, the hues and the
// expected parts follow the same order, and the eyelashes have no hue.
struct CarryCase {
    const char* what;
    std::int32_t blush, eyeshadow, eyes, eyelash;
    float blushHue, eyeshadowHue, eyeHue;
    FacePart expected[4];  // blush, eyeshadow, eyes, eyelashes
};

// A chosen number picks the picture of that number, so blush 5 gives ozi_dressup_blush_5.png. For
// 0, blush and eyeshadow are hidden, while eyes and eyelashes show item 1.
const CarryCase kCarryCases[] = {
    {"every category chosen",
     5,
     7,
     9,
     4,
     3.0f,
     1.25f,
     2.5f,
     {{"blushSprite", "ozi_dressup_blush_5.png", true, 3.0f},
      {"eyeshadowSprite", "ozi_dressup_eyeshadow_7.png", true, 1.25f},
      {"eyeSprite", "ozi_dressup_eye_9.png", true, 2.5f},
      {"eyelashSprite", "ozi_dressup_eyelash_4.png", true, 0}}},
    // Item numbers of 0 hide what has no default and keep item 1 of the rest; the hues still apply.
    {"nothing chosen but the hues",
     0,
     0,
     0,
     0,
     0.75f,
     1.5f,
     2.0f,
     {{"blushSprite", "ozi_dressup_blush_1.png", false, 0.75f},
      {"eyeshadowSprite", "ozi_dressup_eyeshadow_1.png", false, 1.5f},
      {"eyeSprite", "ozi_dressup_eye_1.png", true, 2.0f},
      {"eyelashSprite", "ozi_dressup_eyelash_1.png", true, 0}}},
    {"a fresh process",
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {{"blushSprite", "ozi_dressup_blush_1.png", false, 0},
      {"eyeshadowSprite", "ozi_dressup_eyeshadow_1.png", false, 0},
      {"eyeSprite", "ozi_dressup_eye_1.png", true, 0},
      {"eyelashSprite", "ozi_dressup_eyelash_1.png", true, 0}}},
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DressupBuild : public DressupScene {};

TEST_F(DressupBuild, WearsTheMakeUpTheGlobalsCarryOver) {
    for (const CarryCase& c : kCarryCases) {
        SCOPED_TRACE(c.what);
        // The globals are set inside start, after the launch and before the build, because the
        // build is what reads them. Each case gets a fresh harness, so no sprite of the case
        // before can be found by name.
        start({}, [&] {
            OZI_BRIDGE_BLUZER = c.blush;
            OZI_BRIDGE_EYESHADOW = c.eyeshadow;
            OZI_BRIDGE_EYES = c.eyes;
            OZI_BRIDGE_EYELASH = c.eyelash;
            Ozi_Blush_Color = c.blushHue;
            Ozi_Eyeshadow_Color = c.eyeshadowHue;
            Ozi_Eye_Color = c.eyeHue;
        });
        for (const FacePart& part : c.expected) {
            SCOPED_TRACE(part.name);
            auto* sprite = harness().find<engine::Sprite>(part.name);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->file(), part.file);
            EXPECT_EQ(sprite->isVisible(), part.visible);
            // The cast fails for a plain sprite, which leaves the eyelashes out of the hue check.
            if (auto* tinted = dynamic_cast<SpriteWithHue*>(sprite)) {
                EXPECT_FLOAT_EQ(tinted->getHue(), part.hue);
            }
        }
        // Read, never written back.
        EXPECT_EQ(OZI_BRIDGE_BLUZER, c.blush);
        EXPECT_EQ(OZI_BRIDGE_EYES, c.eyes);
        EXPECT_FLOAT_EQ(Ozi_Eye_Color, c.eyeHue);
    }
}

// The reference place, z-order, first visibility and opacity of what the build puts down.
struct NodeRow {
    const char* name;
    // In reference units: the position divided by the scene's scales, so the table holds for any
    // screen size.
    engine::Vec2 place;
    int z;
    bool visible;
    int opacity;
};

// A place far outside the 768 × 1024 reference screen, such as 50000, 1200 or a negative x, is how
// the scene keeps a node out of sight; such nodes still count as visible. The tail, wings and
// shoes buttons wait to the left as the second page. The opacity of 100 on toolPrevButton and
// thumbUpArrow marks that the first page is in view.
const NodeRow kNodeRows[] = {
    {"hueSlider", {50000, 50000}, 40, true, 255},
    {"bgSprite", {384, 512}, 0, true, 255},
    {"lastParticle", {384, 512}, 0, true, 255},
    {"earSprite", {384, 512}, 0, true, 255},
    {"bodySprite", {384, 512}, 1, true, 255},
    {"whiteEyeSprite", {236, 685}, 2, true, 255},
    {"closedEyeSprite", {236, 685}, 2, false, 255},
    {"shoesSprite", {401, 547}, 4, false, 255},
    {"dressSprite", {401, 547}, 4, false, 255},
    {"necklaceSprite", {401, 547}, 4, false, 255},
    {"wingsSprite", {401, 547}, 4, false, 255},
    {"hairSprite", {401, 547}, 4, true, 255},
    {"hornSprite", {401, 547}, 6, true, 255},
    {"tailSprite", {401, 547}, 0, true, 255},
    {"toolPrevButton", {58, 60}, 10, true, 100},
    {"toolNextButton", {710, 60}, 10, true, 255},
    {"hairButton", {174, 60}, 10, true, 255},
    {"dressButton", {314, 60}, 10, true, 255},
    {"necklaceButton", {454, 60}, 10, true, 255},
    {"hornButton", {594, 60}, 10, true, 255},
    {"tailButton", {-534, 60}, 10, true, 255},
    {"wingsButton", {-384, 60}, 10, true, 255},
    {"shoesButton", {-134, 60}, 10, true, 255},
    {"cameraButton", {50000, 50000}, 10, true, 255},
    {"shareButton", {50000, 50000}, 10, true, 255},
    {"doneButton", {68, 250}, 10, true, 255},
    {"bgChangeButton", {50000, 50000}, 10, true, 255},
    {"sideDeskSprite", {1200, 531.883484f}, 9, true, 255},
    {"thumbUpArrow", {1200, 808}, 10, true, 100},
    {"thumbDownArrow", {1200, 255}, 10, true, 255},
    {"wingsThumbs[15]", {500000, 500000}, 10, true, 255},
    {"homeMenu", {384, 512}, 1000, true, 255},
};

// On a wide screen every x stretches, so a reference place that comes back exact was scaled right.
TEST_F(DressupBuild, PutsEveryNodeInItsPlaceOnAWideScreen) {
    // 1366 / 768 gives an x scale of about 1.78 while y stays at 1. An x of 384 that the build
    // forgot to scale would read back as about 216 and fail.
    gametest::HarnessOptions wide;
    wide.screenWidth = 1366;
    wide.screenHeight = 1024;
    start(wide);
    // Guards the premise of the test: at a scale of 1 a place that was never scaled would pass
    // unnoticed.
    ASSERT_GT(scene().refScaleX, 1.5f);
    ASSERT_FLOAT_EQ(scene().refScaleY, 1.0f);
    for (const NodeRow& row : kNodeRows) {
        SCOPED_TRACE(row.name);
        engine::Node* node = harness().find(row.name);
        ASSERT_NE(node, nullptr);
        // The places are relative to the parent, so they can be compared only for direct children
        // of the scene.
        EXPECT_EQ(node->parent(), &scene());
        EXPECT_TRUE(isAt(node, row.place));
        EXPECT_EQ(node->zOrder(), row.z);
        EXPECT_EQ(node->isVisible(), row.visible);
        EXPECT_EQ(node->opacity(), row.opacity);
        // The slider is turned, so its two scales are swapped; the test of the thumbnails and the
        // slider checks them. The menu is left out as well.
        if (std::string(row.name) != "homeMenu" && std::string(row.name) != "hueSlider") {
            EXPECT_FLOAT_EQ(node->scaleX(), scene().refScaleX);
            EXPECT_FLOAT_EQ(node->scaleY(), scene().refScaleY);
        }
    }
    // Offset from the menu at the view's centre: reference point (64, 862).
    EXPECT_TRUE(isAt(scene().homeItem, {-320, 350}));
    EXPECT_EQ(scene().homeItem->tag(), 1002);
    EXPECT_EQ(scene().hornSprite->file(), "ozi_dressup_horn_1.png");
    EXPECT_EQ(scene().hairSprite->file(), "ozi_dressup_hair_13.png");
    EXPECT_EQ(scene().tailSprite->file(), "ozi_dressip_tail_1.png");
    EXPECT_EQ(scene().lastParticle->file(), "Bubble_BG_Part.plist");
}

// Among equal z-orders the later added is drawn on top: the character's layers rely on it.
TEST_F(DressupBuild, LayersTheCharacterBackToFront) {
    start();
    std::vector<std::string> order;
    for (const auto& child : scene().children()) {
        // Takes the background and the character, whose z-orders run from 0 to 6; the desk, the
        // buttons, the slider and the menu start at 9.
        if (child->zOrder() <= 6) order.push_back(child->name());
    }
    // Sorted by z-order, then by the order of adding. The ears and the tail share z-order 0 with
    // the background and so come before the body at 1, and the horn at 6 comes last, over the hair
    // at 4.
    const std::vector<std::string> expected = {
        "bgSprite",        "lastParticle",    "earSprite",      "tailSprite",     "bodySprite",
        "blushSprite",     "eyeshadowSprite", "whiteEyeSprite", "eyeSprite",      "eyelashSprite",
        "closedEyeSprite", "shoesSprite",     "dressSprite",    "necklaceSprite", "wingsSprite",
        "hairSprite",      "hornSprite",
    };
    EXPECT_EQ(order, expected);
}

// Walks all the categories and then looks at the slider and the state the scene starts from,
// before any input has been given.
TEST_F(DressupBuild, BuildsEveryThumbnailParkedAndTheSliderUprightAndSilent) {
    gametest::HarnessOptions wide;
    wide.screenWidth = 1366;
    start(wide);
    for (const CategoryNodes& category : scene().categories) {
        // Items count from 1, so thumbs[n] is item n and place 0 stays null, as checked after the
        // loop.
        for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
            engine::Sprite* thumb = category.thumbs[n];
            ASSERT_NE(thumb, nullptr);
            EXPECT_EQ(thumb->file(), numberedPicture(category.row->thumbPattern, n));
            // The names follow the pattern "wingsThumbs[15]", which lets a test find a single
            // thumbnail by name.
            EXPECT_EQ(thumb->name(),
                      std::string(category.row->thumbName) + "[" + std::to_string(n) + "]");
            // Parked far off screen. At this distance isAt allows a difference of 5 units, to make
            // room for float rounding.
            EXPECT_TRUE(isAt(thumb, {500000, 500000}));
        }
        EXPECT_EQ(category.thumbs[0], nullptr);
    }
    engine::Slider* slider = scene().hueSlider;
    // The values run from 0.2 to 6.5, with the knob at the low end; the allowed limits equal the
    // full range, so no part of the track is closed.
    EXPECT_FLOAT_EQ(slider->minimumValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider->maximumValue(), 6.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_FLOAT_EQ(slider->minimumAllowedValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider->maximumAllowedValue(), 6.5f);
    EXPECT_FLOAT_EQ(slider->rotation(), 90);
    EXPECT_EQ(slider->anchor(), (engine::Vec2{0.5f, 1}));
    // Turned upright, its length follows the height and its thickness the width.
    EXPECT_FLOAT_EQ(slider->scaleX(), scene().refScaleY);
    EXPECT_FLOAT_EQ(slider->scaleY(), scene().refScaleX);
    EXPECT_TRUE(reportedHues().empty());
    EXPECT_EQ(scene().sliderPart, 0);
    // Category codes are compared with openCategory, and 0 here means that none is open yet.
    EXPECT_EQ(scene().openCategory, 0);
    EXPECT_EQ(scene().thumbPage, 0);
    EXPECT_EQ(scene().showcaseBgIndex, 1);
    EXPECT_EQ(scene().hornParticle1, nullptr);
}

// Each category's nodes are held once, in its row's place; the game's names are views of them.
TEST_F(DressupBuild, TheGamesNamesReachTheNodesEachCategoryBuilt) {
    start();
    Ozi_DressUp& d = scene();
    // The last thumbnail stands for each row of them: a name bound to another category's array
    // would give a different node here.
    const std::pair<const char*, const engine::Node*> named[] = {
        {"hairButton", d.hairButton},
        {"hairSprite", d.hairSprite},
        {"hairThumbs[15]", d.hairThumbs[15]},
        {"dressButton", d.dressButton},
        {"dressSprite", d.dressSprite},
        {"dressThumbs[15]", d.dressThumbs[15]},
        {"necklaceButton", d.necklaceButton},
        {"necklaceSprite", d.necklaceSprite},
        {"necklaceThumbs[15]", d.necklaceThumbs[15]},
        {"hornButton", d.hornButton},
        {"hornSprite", d.hornSprite},
        {"hornThumbs[15]", d.hornThumbs[15]},
        {"tailButton", d.tailButton},
        {"tailSprite", d.tailSprite},
        {"tailThumbs[15]", d.tailThumbs[15]},
        {"shoesButton", d.shoesButton},
        {"shoesSprite", d.shoesSprite},
        {"shoesThumbs[15]", d.shoesThumbs[15]},
        {"wingsButton", d.wingsButton},
        {"wingsSprite", d.wingsSprite},
        {"wingsThumbs[15]", d.wingsThumbs[15]},
    };
    for (const auto& [name, node] : named) {
        SCOPED_TRACE(name);
        ASSERT_NE(node, nullptr);
        // Compares addresses, not contents: the member and the name must lead to the very same
        // node.
        EXPECT_EQ(harness().find(name), node);
    }
}

// The first visit changes items, the background and the button layout, so that anything kept
// beyond the scene's own life would show up in the second.
TEST_F(DressupBuild, ASecondVisitStartsAgainWithHairHornAndTailOnly) {
    start();
    putOn(categoryWithCode(1), 7);
    putOn(categoryWithCode(2), 3);
    putOn(categoryWithCode(9), 2);
    // The order matters: after a build bgChangeButton is parked at 50000, 50000, out of reach of a
    // tap, so the done button comes first.
    tapNode(scene().doneButton);
    tapNode(scene().bgChangeButton);
    // Makes sure the first visit did dress the character; without that, the hidden dress further
    // down would prove nothing.
    ASSERT_TRUE(scene().dressSprite->isVisible());

    revisit();
    EXPECT_EQ(scene().hairSprite->file(), "ozi_dressup_hair_13.png");
    EXPECT_FLOAT_EQ(scene().hairSprite->getHue(), 0);
    EXPECT_EQ(scene().hornSprite->file(), "ozi_dressup_horn_1.png");
    EXPECT_EQ(scene().tailSprite->file(), "ozi_dressip_tail_1.png");
    // A braced list needs one common type. The dress, wings and shoes are cast to the plain sprite
    // type that the necklace already has.
    for (engine::Sprite* hidden :
         {static_cast<engine::Sprite*>(scene().dressSprite),
          static_cast<engine::Sprite*>(scene().wingsSprite),
          static_cast<engine::Sprite*>(scene().shoesSprite), scene().necklaceSprite}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->name();
    }
    EXPECT_EQ(scene().bgSprite->file(), "ozi_dressup_bg.png");
    EXPECT_EQ(scene().showcaseBgIndex, 1);
    EXPECT_EQ(scene().sliderPart, 0);
    // Back at its starting place, although it was tapped on the first visit.
    EXPECT_TRUE(isAt(scene().doneButton, {68, 250}));
}

// A picture missing from the install stops the build with no scene; the engine's one line names it.
TEST_F(DressupBuild, AMissingPictureLeavesNoSceneAndSaysWhichOne) {
    // A first, good build gives the test a running scene, which the last check expects to find
    // still running.
    start();
    testing_support::TempFolder empty;
    // The first build has loaded the pictures. Left in the cache, they could be served from memory
    // and the missing folder would go unnoticed.
    engine::TextureCache::instance().clear();
    engine::FileSystem::instance().setAssetRoot(empty.path());
    // Drops the events so far, so that only lines from the failed build are counted.
    harness().clearEvents();
    EXPECT_EQ(Ozi_DressUp::create(), nullptr);
    int naming = 0;
    for (const std::string& line : harness().logTexts("engine")) {
        // The quotes are part of the search, so a longer file name that merely contains this one
        // does not count.
        if (line.find("\"ozi_dressup_bg.png\"") != std::string::npos) ++naming;
    }
    EXPECT_EQ(naming, 1);
    // The scene itself must add no line under its own tag. The message after the check is
    // evaluated only on failure, when there is a first line to show.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    EXPECT_EQ(runningLayerName(), "Ozi_DressUp");
}

}  // namespace
