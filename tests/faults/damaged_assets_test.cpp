// Pictures and particle files gone, cut short or turned to garbage: each is named in the log and
// the player still gets from the title to the photo and home again.
#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/makeup/ozi_makeup.h"
#include "scenes/title/hello_world.h"
#include "sprites/sprite_with_hue.h"
#include "tests/faults/fault_run.h"
#include "tests/support/case_name.h"

namespace faults {
namespace {

enum class Damage { Removed, CutInHalf, Garbage };

struct DamagedFile {
    const char* name;
    const char* file;
    Damage damage;
};

void PrintTo(const DamagedFile& c, std::ostream* out) {
    *out << c.name;
}

// Every one of these is met on the way through the game: at a build, a blink, an item put on,
// a burst or a background switch.
const DamagedFile kDamagedFiles[] = {
    {"MissingTitle", "mainscreen_title.png", Damage::Removed},
    {"MissingBlinkPicture", "mainscreen_charector_22.png", Damage::Removed},
    {"TitleBackgroundCutInHalf", "mainscreen_bg.png", Damage::CutInHalf},
    {"MissingMakeUpItemPicture", "ozi_makeup_eye_2.png", Damage::Removed},
    {"CarriedEyeshadowOfGarbage", "ozi_dressup_eyeshadow_2.png", Damage::Garbage},
    {"MissingDressUpItemPicture", "ozi_dressup_hair_1.png", Damage::Removed},
    {"ShowcaseBackgroundCutInHalf", "Show_BG_2.png", Damage::CutInHalf},
    {"MissingBubbles", "Bubble_BG_Part.plist", Damage::Removed},
    {"StarFlowCutInHalf", "Star_Flow.plist", Damage::CutInHalf},
    {"HairBurstOfGarbage", "Hair_partical.plist", Damage::Garbage},
};

class DamagedFileRun : public FaultRun, public ::testing::WithParamInterface<DamagedFile> {
  protected:
    void damage(const DamagedFile& c) {
        switch (c.damage) {
            case Damage::Removed:
                assets.remove(c.file);
                break;
            case Damage::CutInHalf:
                assets.truncate(c.file);
                break;
            case Damage::Garbage:
                assets.overwrite(c.file, "<plist><dict><key>texture</key><string>");
                break;
        }
    }
};

TEST_P(DamagedFileRun, IsNamedInTheLogAndTheWholeGameStillPlays) {
    const DamagedFile& c = GetParam();
    damage(c);
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playWholeGame());
    EXPECT_FALSE(linesNaming(c.file).empty()) << "no log line names " << c.file;
    // The photo and the share were still handed to the host's file.
    EXPECT_EQ(game().events("file").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedFileRun, ::testing::ValuesIn(kDamagedFiles),
                         testing_support::NamedAfterRow());

TEST_F(FaultRun, AnUndamagedGamePlaysFromTheTitleToThePhotoAndHomeWithoutAWarning) {
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playWholeGame());
    EXPECT_TRUE(game().logTexts("engine").empty()) << game().logTexts("engine").front();
    EXPECT_EQ(game().events("file").size(), 2u);
}

// Without its picture the play button has nothing to be touched by, but the rest of the title
// answers as before.
TEST_F(FaultRun, AMissingPlayButtonIsNamedOnceAndTheOtherTitleButtonsStillAnswer) {
    assets.remove("mainscreen_play_btn.png");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(titleButtonsArrive());
    EXPECT_EQ(linesNaming("mainscreen_play_btn.png").size(), 1u);

    tapNode(title()->soundButton);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(title()->soundButton->file(), "music_off.png");
    tapNode(title()->soundButton);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_TRUE(framesKeepRunning());
    EXPECT_EQ(title()->characterSprite->runningActionCount(), 1u)
        << "the character stopped bobbing";
}

// A scene cannot stand without the pictures it is built of; the player stays on the scene before,
// which keeps working, instead of a blank screen.
TEST_F(FaultRun, AMakeUpScenePictureMissingKeepsThePlayerOnAWorkingTitle) {
    assets.remove("eye_desk.png");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(titleButtonsArrive());
    tapNode(title()->playButton);
    game().seconds(0.6);
    EXPECT_EQ(game().sceneName(), "HelloWorld");
    EXPECT_FALSE(linesNaming("eye_desk.png").empty());
    EXPECT_TRUE(framesKeepRunning());
    tapNode(title()->soundButton);
    EXPECT_EQ(MUSIC, 0);
}

TEST_F(FaultRun, ADressUpScenePictureOfGarbageKeepsThePlayerInAWorkingMakeUpScene) {
    assets.overwrite("ozi_dressup_bg.png", "not a picture");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(titleButtonsArrive());
    ASSERT_TRUE(playFromTitle());
    ASSERT_TRUE(makeUpEveryCategory());
    EXPECT_FALSE(nextToDressUp());
    EXPECT_EQ(game().sceneName(), "Ozi_MakeUp");
    EXPECT_FALSE(linesNaming("ozi_dressup_bg.png").empty());
    EXPECT_TRUE(framesKeepRunning());
    // Home still leads back to the title.
    tapNode(makeUp()->homeItem);
    game().seconds(0.6);
    EXPECT_EQ(game().sceneName(), "HelloWorld");
}

// The item is still the player's choice even when its close-up picture is gone: the dress-up
// character wears it.
TEST_F(FaultRun, AMissingMakeUpPictureStillCarriesTheChoiceIntoTheDressUpScene) {
    assets.remove("ozi_makeup_eye_2.png");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(titleButtonsArrive());
    ASSERT_TRUE(playFromTitle());
    const std::string before = makeUp()->eyeSprite->file();
    ASSERT_TRUE(makeUpEveryCategory(2));
    EXPECT_EQ(makeUp()->eyeSprite->file(), before) << "the old picture stays";
    EXPECT_EQ(OZI_BRIDGE_EYES, 2);
    EXPECT_EQ(linesNaming("ozi_makeup_eye_2.png").size(), 1u);
    ASSERT_TRUE(nextToDressUp());
    EXPECT_EQ(dressUp()->eyeSprite->file(), "ozi_dressup_eye_2.png");
}

// A background that cannot be read leaves the one on screen; the next switch shows the next one.
TEST_F(FaultRun, AnUnreadableShowcaseBackgroundKeepsTheOldOneAndTheNextSwitchWorks) {
    assets.truncate("Show_BG_2.png");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(titleButtonsArrive());
    ASSERT_TRUE(playFromTitle());
    ASSERT_TRUE(makeUpEveryCategory());
    ASSERT_TRUE(nextToDressUp());
    ASSERT_TRUE(openShowcase());
    ASSERT_TRUE(switchShowcaseBackground());
    EXPECT_EQ(dressUp()->bgSprite->file(), "ozi_dressup_bg.png");
    EXPECT_EQ(linesNaming("Show_BG_2.png").size(), 1u);
    ASSERT_TRUE(switchShowcaseBackground());
    EXPECT_EQ(dressUp()->bgSprite->file(), "Show_BG_3.png");
}

// A burst whose file is broken is an empty emitter: it takes its place and gives way to the next.
TEST_F(FaultRun, ABrokenMakeUpBurstIsAnEmptyEmitterAndTheItemIsStillApplied) {
    assets.overwrite("Star_Flow.plist", "<plist><dict><key>duration</key><real>oops</real>");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(titleButtonsArrive());
    ASSERT_TRUE(playFromTitle());
    ASSERT_TRUE(makeUpEveryCategory(4));
    EXPECT_EQ(OZI_BRIDGE_BLUZER, 4);
    ASSERT_NE(makeUp()->lastParticle, nullptr);
    EXPECT_EQ(makeUp()->lastParticle->particleCount(), 0);
    EXPECT_FALSE(linesNaming("Star_Flow.plist").empty());
    EXPECT_TRUE(framesKeepRunning());
    ASSERT_TRUE(nextToDressUp());
}

// A well-formed file that asks for far too much, and for a picture outside the asset folder, is
// held to the engine's limits and loads nothing from elsewhere.
TEST_F(FaultRun, AParticleFileAskingForTooMuchIsHeldToTheLimitsAndReadsNothingOutside) {
    assets.overwrite("Bubble_BG_Part.plist",
                     "<plist version=\"1.0\"><dict>"
                     "<key>texture</key><string>../../etc/passwd</string>"
                     "<key>maxParticles</key><integer>100000000</integer>"
                     "<key>emissionRate</key><real>1e12</real>"
                     "<key>life</key><real>-5</real>"
                     "</dict></plist>");
    ASSERT_TRUE(launch());
    game().seconds(1.0);
    engine::ParticleSystem* bubbles = title()->bubbleParticle;
    EXPECT_LE(bubbles->particleCount(), 2000u);
    ASSERT_NE(bubbles->texture(), nullptr);
    EXPECT_EQ(bubbles->texture()->file(), "") << "the engine's own dot stands in";
    EXPECT_FALSE(linesNaming("Bubble_BG_Part.plist").empty());
    EXPECT_FALSE(linesNaming("../../etc/passwd").empty());
    EXPECT_TRUE(framesKeepRunning());
    ASSERT_TRUE(titleButtonsArrive());
    EXPECT_TRUE(playFromTitle());
}

}  // namespace
}  // namespace faults
