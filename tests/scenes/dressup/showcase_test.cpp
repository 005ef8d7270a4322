// The showcase: backgrounds, the photo written and handed to the host, and the ways home.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/render/image.h"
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

using Effects = std::vector<std::string>;
using Methods = std::vector<std::string>;

// Follows the scene from the done button on: the backgrounds, the photo and share buttons, and the
// return to the title. One group of tests runs without drawing and checks places, sounds, host
// calls and the fade. The other starts the game with graphics, so that the saved PNG can be read
// back and compared with the background pictures pixel by pixel. Both rely on the harness's event
// log, whose order shows that the photo was written before the host was asked to use it.
gametest::HarnessOptions options(bool host, bool graphics) {
    gametest::HarnessOptions chosen;
    chosen.javaHost = host;
    chosen.graphics = graphics;
    return chosen;
}

// Graphics stay off unless asked for, since recording host calls needs no pixels.
gametest::HarnessOptions withHost(bool graphics = false) {
    return options(true, graphics);
}

// Only the tests that look at host calls start the embedded JVM.
class DressupShowcase : public DressupScene {
  protected:
    void SetUp() override {
        // This game has no host; a test that reads hostMethods() starts another one with
        // withHost().
        start();
        engine::setRandomSource([] { return 1u; });
    }
};

TEST_F(DressupShowcase, TheDoneButtonParksTheDressingControlsAndBringsTheShowcaseIn) {
    start(withHost());
    // Opens the panel and brings the slider in first, so there is something for the done button to
    // put away.
    tapNode(scene().dressButton);
    harness().clearEvents();
    tapNode(scene().doneButton);
    EXPECT_EQ(effects(), (Effects{"Click_2.mp3", "Slide.mp3"}));
    EXPECT_EQ(hostMethods(), (Methods{"showInterstitial"}));
    for (const CategoryNodes& category : scene().categories) {
        EXPECT_TRUE(isAt(category.button, kParked));
    }
    // Naming the list's type lets pointers to different node classes go through one loop.
    for (const engine::Node* parked : std::initializer_list<const engine::Node*>{
             scene().hueSlider, scene().doneButton, scene().toolNextButton,
             scene().toolPrevButton}) {
        EXPECT_TRUE(isAt(parked, kParked));
    }
    EXPECT_TRUE(isAt(scene().sideDeskSprite, {1200, 522}));
    EXPECT_TRUE(isAt(scene().dressThumbs[1], kit::kParkedThumb));
    EXPECT_TRUE(isAt(scene().bgChangeButton, {700, 800}));
    EXPECT_TRUE(isAt(scene().cameraButton, {700, 680}));
    EXPECT_TRUE(isAt(scene().shareButton, {700, 560}));
    // The choices stay as they were.
    EXPECT_EQ(scene().sliderPart, 2);
    // The category still counts as open though its thumbnails are parked, so openCategory alone
    // does not tell whether the panel is in view.
    EXPECT_EQ(scene().openCategory, 2);
}

TEST_F(DressupShowcase, TheBackgroundButtonCyclesThroughFourShowcaseBackgrounds) {
    tapNode(scene().doneButton);
    std::vector<std::string> shown;
    // Five touches for four pictures: the showcase starts at number 1, so the first touch shows 2,
    // the fourth wraps to 1 and the fifth shows 2 again.
    for (int i = 0; i < 5; ++i) {
        tapNode(scene().bgChangeButton);
        shown.push_back(scene().bgSprite->file());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Show_BG_2.png", "Show_BG_3.png", "Show_BG_4.png",
                                               "Show_BG_1.png", "Show_BG_2.png"}));
    EXPECT_EQ(scene().showcaseBgIndex, 2);
}

// The showcase buttons come in over the panel's top and middle slots; the rest of it stays dead.
TEST_F(DressupShowcase, AfterDoneTheDressingControlsPlacesReactToNothing) {
    start(withHost());
    // With the hair open, its thumbnails and the arrows stand in view, so their places can be
    // recorded.
    tapNode(scene().hairButton);
    // The rectangles are copied before the done button parks the nodes; the touches below then go
    // to the old places, not to the nodes.
    std::vector<engine::Rect> places;
    for (const engine::Node* node : std::initializer_list<const engine::Node*>{
             scene().hairButton, scene().dressButton, scene().necklaceButton, scene().hornButton,
             scene().toolNextButton, scene().toolPrevButton, scene().doneButton,
             scene().hairThumbs[3], scene().thumbDownArrow}) {
        places.push_back(node->boundsInParent());
    }
    tapNode(scene().doneButton);
    harness().clearEvents();
    for (const engine::Rect& place : places) tap({place.midX(), place.midY()});
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(hostMethods().empty());
    EXPECT_TRUE(reportedHues().empty());
    // Still the hair worn at the start, so the touch on the third thumbnail's old place put
    // nothing on.
    EXPECT_EQ(scene().hairSprite->file(), "ozi_dressup_hair_13.png");
    EXPECT_EQ(scene().openCategory, 1);
    EXPECT_EQ(scene().thumbPage, 0);
}

// Home during dressing or the showcase, or the back key in either: a 0.5 s fade to a new title.
TEST_F(DressupShowcase, HomeAndTheBackKeyFadeToTheTitleFromBothPhases) {
    struct Case {
        bool showcase;
        bool backKey;
        Effects sounds;
    };
    // The two ways home differ only in sound: the button clicks and the key is silent.
    const Case cases[] = {
        {false, false, {"Click_2.mp3"}},
        {true, false, {"Click_2.mp3"}},
        {false, true, {}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.showcase ? "showcase" : "dressing") +
                     (c.backKey ? ", back key" : ", home button"));
        // Every case needs a new game, as the one before ended on the title.
        start();
        if (c.showcase) tapNode(scene().doneButton);
        // Drops the sounds of the done button, which would otherwise be counted in the showcase
        // cases.
        harness().clearEvents();
        if (c.backKey) {
            harness().key(engine::KeyCode::Back);
        } else {
            tapNode(scene().homeItem);
        }
        EXPECT_EQ(effects(), c.sounds);
        std::vector<gametest::Event> fades = harness().events("transition");
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0].text("to"), "HelloWorld");
        EXPECT_DOUBLE_EQ(fades[0].number("duration"), 0.5);
        // Half a second is 30 frames at 60 a second: after 28 the old scene must still be running,
        // and two frames later the title has taken over.
        harness().frames(28);
        EXPECT_EQ(runningLayerName(), "Ozi_DressUp");
        harness().frames(2);
        EXPECT_EQ(runningLayerName(), "HelloWorld");
    }
}

TEST_F(DressupShowcase, OtherKeysAreIgnored) {
    harness().key(engine::KeyCode::Enter);
    // Longer than the 30 frames of a fade, so a wrongly started one would have reached the title
    // by now.
    harness().frames(40);
    EXPECT_EQ(runningLayerName(), "Ozi_DressUp");
    EXPECT_TRUE(harness().events("transition").empty());
}

// ---- the photo, drawn for real -----------------------------------------------------------------

std::string photoPath(const gametest::GameHarness& harness) {
    return harness.writableFolder() + "/Image_Save.png";
}

std::vector<unsigned char> fileBytes(const std::string& path) {
    const std::string bytes = testing_support::readFile(path);
    // Unsigned, so a byte of 128 or more does not turn negative when it is compared with a number.
    return {bytes.begin(), bytes.end()};
}

engine::Image picture(const std::string& asset) {
    std::optional<engine::Image> image =
        engine::loadPngFile(engine::FileSystem::instance().assetPath(asset));
    // A picture that cannot be loaded becomes a default image, so the caller's checks have to
    // notice it.
    return image ? *image : engine::Image{};
}

bool similar(engine::Color4B a, engine::Color4B b) {
    // Each channel may differ by up to 6: 100 and 106 match, 100 and 107 do not. Alpha is not
    // compared.
    auto close = [](int x, int y) { return x - y <= 6 && y - x <= 6; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// The share of a row's pixels that agree between two pictures of the same width.
double rowAgreement(const engine::Image& a, int rowA, const engine::Image& b, int rowB) {
    int same = 0;
    // Each match adds 1. The loop runs over the first picture's width, so the second must be at
    // least as wide.
    for (int x = 0; x < a.width; ++x) same += similar(a.pixel(x, rowA), b.pixel(x, rowB));
    return static_cast<double>(same) / a.width;
}

// Has no SetUp, so each test must call openShowcase() before it touches the scene or reads a
// photo.
class DressupPhoto : public DressupScene {
  protected:
    // A drawing game in the showcase; `host`: with the recording host in an embedded JVM.
    void openShowcase(bool host) {
        start(options(host, true));
        engine::setRandomSource([] { return 1u; });
        tapNode(scene().doneButton);
        // Leaves out the done button's own sounds and host call, so the tests can compare whole
        // lists.
        harness().clearEvents();
    }
    engine::Image photo() {
        // Reads the file anew each time. The image returned is a copy in memory and survives the
        // next photo, which overwrites the file.
        std::optional<engine::Image> image = engine::loadPngFile(photoPath(harness()));
        return image ? *image : engine::Image{};
    }
    // Every particle system of the scene shown or hidden, the bubbles included.
    void showParticles(bool shown) {
        for (const auto& child : scene().children()) {
            if (dynamic_cast<engine::ParticleSystem*>(child.get())) child->setVisible(shown);
        }
    }
    // Where a node's centre falls in the photo (x from the left, y from the top).
    std::pair<int, int> photoPixel(const engine::Node* node) {
        // A node's position is in its parent's space, so it is the parent that converts it.
        engine::Vec2 world = node->parent()->toWorldSpace(node->position());
        // World y grows upwards while picture rows count down from the top: with a visible height
        // of 1024, a y of 680 falls in row 344.
        return {static_cast<int>(world.x), static_cast<int>(scene().visibleSize.height - world.y)};
    }
    // The index of the first event of a type (and host method), or -1.
    int indexOf(const std::string& type, const std::string& method = "") {
        // Searches the whole log and not one type of event, so two results can be compared to tell
        // which came first.
        const auto& all = harness().events();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].type == type && (method.empty() || all[i].text("method") == method)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(DressupPhoto, TheCameraWritesTheSceneAsAnRgbPngBeforeAskingTheHostToSaveIt) {
    openShowcase(true);
    tapNode(scene().cameraButton);
    EXPECT_EQ(effects(), (Effects{"Camera.mp3"}));
    // Must hold before the first host event is read in the next line.
    ASSERT_EQ(hostMethods(), (Methods{"SaveImageAndroidJNI"}));
    EXPECT_EQ(harness().events("host")[0].text("args"), "true");
    const int written = indexOf("file");
    ASSERT_GE(written, 0);
    EXPECT_EQ(harness().events()[written].text("path"), "Image_Save.png");
    // The host is asked to save a picture that has to be on disk already, so the write comes
    // first.
    EXPECT_LT(written, indexOf("host", "SaveImageAndroidJNI"));

    std::vector<unsigned char> bytes = fileBytes(photoPath(harness()));
    // In a PNG the 8-byte signature, the first chunk's 8-byte head and the 4-byte width and height
    // fill bytes 0 to 23, which puts the bit depth at 24 and the colour type at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8);  // bits a channel
    EXPECT_EQ(bytes[25], 2);  // red, green and blue, no alpha
    engine::Image shot = photo();
    EXPECT_EQ(shot.width, 768);
    EXPECT_EQ(shot.height, 1024);

    // The dress-up room, the right way up.
    engine::Image room = picture("ozi_dressup_bg.png");
    ASSERT_EQ(room.width, 768);
    // A precondition on the picture itself: if its first and last rows looked alike, an
    // upside-down photo would pass the next check.
    ASSERT_LT(rowAgreement(room, 0, room, room.height - 1), 0.5)
        << "the room must differ top and bottom";
    // The spare tenth leaves room for whatever else is drawn over the top row.
    EXPECT_GT(rowAgreement(shot, 0, room, 0), 0.9);
    // The controls are back for the next frame.
    EXPECT_TRUE(scene().cameraButton->isVisible());
    EXPECT_TRUE(scene().homeItem->isVisible());
    EXPECT_TRUE(scene().hueSlider->isVisible());
}

TEST_F(DressupPhoto, ThePhotoLeavesTheControlsOutButKeepsTheBurstsInFlight) {
    openShowcase(false);
    // Hidden so that no particle covers the room at the points compared below.
    showParticles(false);
    // Called directly, not through a touch, so the photo is taken with the particles just as they
    // were set.
    scene().Camera_Method();
    engine::Image bare = photo();
    engine::Image room = picture("ozi_dressup_bg.png");
    for (const engine::Node* control : std::initializer_list<const engine::Node*>{
             scene().homeItem, scene().cameraButton, scene().shareButton, scene().bgChangeButton}) {
        SCOPED_TRACE(control->name());
        auto [x, y] = photoPixel(control);
        // The same coordinates serve both pictures because the photo is as large as the room. A
        // control left in would show its own colour at its centre.
        EXPECT_TRUE(similar(bare.pixel(x, y), room.pixel(x, y)));
    }

    // A burst photographed and then, in the same frame, hidden: only its particles differ.
    showParticles(true);
    scene().Particaldress();
    // Gives the burst time to send out particles before it is photographed.
    harness().seconds(0.2);
    scene().Camera_Method();
    // Read into memory now, because the second photo goes to the same file. No time passes between
    // the two, so nothing moves in the meantime.
    engine::Image withBurst = photo();
    showParticles(false);
    scene().Camera_Method();
    engine::Image withoutBurst = photo();
    int differing = 0;
    for (int y = 0; y < withBurst.height; ++y) {
        for (int x = 0; x < withBurst.width; ++x) {
            differing += !similar(withBurst.pixel(x, y), withoutBurst.pixel(x, y));
        }
    }
    EXPECT_GT(differing, 50);
}

TEST_F(DressupPhoto, AShareAfterAPhotoOverwritesTheOneFileWithTheNewBackground) {
    openShowcase(true);
    tapNode(scene().cameraButton);
    tapNode(scene().bgChangeButton);
    tapNode(scene().shareButton);
    EXPECT_EQ(effects(), (Effects{"Camera.mp3", "Click_2.mp3"}));
    EXPECT_EQ(hostMethods(), (Methods{"SaveImageAndroidJNI", "shareGame"}));
    std::vector<int> writes;
    const auto& all = harness().events();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].type == "file") writes.push_back(static_cast<int>(i));
    }
    // Guards writes[1] below, and shows that the share takes a photo of its own.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(all[writes[1]].text("path"), "Image_Save.png");
    // Compares the second write, since the first, from the camera, would precede the share in any
    // case.
    EXPECT_LT(writes[1], indexOf("host", "shareGame"));
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(harness().writableFolder())) {
        pictures += entry.path().extension() == ".png";
    }
    // Two writes but one picture: both used the same name.
    EXPECT_EQ(pictures, 1);
    engine::Image shot = photo();
    // The two checks belong together: the new background is in the file and the dress-up room is
    // gone from it.
    EXPECT_GT(rowAgreement(shot, 0, picture("Show_BG_2.png"), 0), 0.9);
    EXPECT_LT(rowAgreement(shot, 0, picture("ozi_dressup_bg.png"), 0), 0.5);
}

TEST_F(DressupPhoto, WithSoundOffPhotoAndShareStillSaveAndShareSilently) {
    openShowcase(true);
    // Set after the showcase is open, so it is in force for the camera and share touches.
    MUSIC = 0;
    tapNode(scene().cameraButton);
    tapNode(scene().shareButton);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(hostMethods(), (Methods{"SaveImageAndroidJNI", "shareGame"}));
    // One write for the camera and one for the share, as with sound on.
    EXPECT_EQ(harness().events("file").size(), 2u);
}

// A folder that will not take the file: the game says so and still asks the host.
TEST_F(DressupPhoto, AFailedSaveIsLoggedAndTheHostIsAskedAllTheSame) {
    openShowcase(true);
    // A folder now holds the photo's name, so no file can be opened for writing there.
    std::filesystem::create_directory(photoPath(harness()));
    tapNode(scene().cameraButton);
    // The log has no file event for a write that failed.
    EXPECT_TRUE(harness().events("file").empty());
    EXPECT_EQ(hostMethods(), (Methods{"SaveImageAndroidJNI"}));
    std::vector<std::string> lines = logLines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               // Looks for a part of the line, so the rest of the message may
                               // change freely.
                               return l.find("photo could not be saved") != std::string::npos;
                           }),
              lines.end());
    // The controls hidden for the photo must come back after a failed save too, or the player
    // could not go on.
    EXPECT_TRUE(scene().cameraButton->isVisible());
}

}  // namespace
