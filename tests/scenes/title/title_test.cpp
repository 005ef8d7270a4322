// The title screen on the headless platform: its timeline, touches, sound toggle, back key and
// play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "scenes/title/hello_world.h"
#include "tests/support/game_harness.h"

namespace {

using engine::Vec2;
using gametest::Event;
using gametest::GameHarness;

// Allows for rounding when positions are scaled and divided back.
constexpr float kNear = 0.01f;  // reference units

// The layer's class name in the event log once play has faded over.
constexpr const char* kNextScene = "Ozi_MakeUp";

// The defaults are the reference screen, where the layer is not squeezed. The Java host is
// switched on because these tests check the calls made to it.
gametest::HarnessOptions withHost(int width = 768, int height = 1024) {
    gametest::HarnessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.javaHost = true;
    return options;
}

// The sound, music and host events, each as "type detail", in order.
std::vector<std::string> reactions(const GameHarness& game) {
    // Other event types are left out, so an expected list names only sounds, music, host calls and
    // scene changes, in the order they happened.
    std::vector<std::string> out;
    for (const Event& event : game.events()) {
        if (event.type == "effect") out.push_back("effect " + event.text("file"));
        if (event.type == "music") out.push_back("music " + event.text("op"));
        if (event.type == "host") out.push_back("host " + event.text("method"));
        if (event.type == "transition") out.push_back("transition " + event.text("to"));
    }
    return out;
}

class TitleScreen : public ::testing::Test {
  protected:
    // Takes the options so that a derived fixture can choose another screen. The game is only
    // launched in SetUp, where a failed assertion can stop the test.
    explicit TitleScreen(gametest::HarnessOptions options = withHost()) : game(options) {}
    void SetUp() override { ASSERT_TRUE(game.launch()); }

    engine::Sprite* sprite(const char* name) {
        auto* found = game.find<engine::Sprite>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    Vec2 place(const char* name) { return game.referencePosition(game.find(name)); }
    // Runs until `seconds` after the layer was built (at launch).
    void until(double seconds) { game.seconds(seconds - game.now()); }

    // GoogleTest builds a new fixture for each test, so each one launches its own game with the
    // clock at the start.
    GameHarness game;
};

struct Placement {
    const char* node;
    // Start is where the node stands at launch and rest is where its slide ends.
    Vec2 start, rest;  // reference frame
    int z;
};

// The character, the title and play start one full screen away: 1268 - 500 = 768 across, 1844 -
// 820 = 1024 up, and 550 - 768 = -218. The three small buttons slide in by 170 units. The
// background and the bubbles do not move.
const Placement kPlacements[] = {
    {"bgSprite", {384, 512}, {384, 512}, 0},         {"bubbleParticle", {384, 0}, {384, 0}, 0},
    {"characterSprite", {1268, 250}, {500, 250}, 4}, {"titleSprite", {380, 1844}, {380, 820}, 5},
    {"playButton", {-218, 300}, {550, 300}, 5},      {"moreButton", {-100, 70}, {70, 70}, 5},
    {"rateButton", {870, 70}, {700, 70}, 5},         {"soundButton", {384, -100}, {384, 70}, 5},
};

TEST_F(TitleScreen, NodesStartOffScreenAndComeToRestAfterTheEntryAnimations) {
    // Runs before the clock is moved, so it sees the layer as it was built.
    for (const Placement& p : kPlacements) {
        engine::Node* node = game.find(p.node);
        ASSERT_NE(node, nullptr) << p.node;
        EXPECT_EQ(node->zOrder(), p.z) << p.node;
        const Vec2 at = game.referencePosition(node);
        EXPECT_NEAR(at.x, p.start.x, kNear) << p.node;
        EXPECT_NEAR(at.y, p.start.y, kNear) << p.node;
    }
    until(3.2);  // the slowest slide (sound, rate, more) ends at 3.0 s
    for (const Placement& p : kPlacements) {
        const Vec2 at = place(p.node);
        EXPECT_NEAR(at.x, p.rest.x, kNear) << p.node;
        // The character bobs down by one unit and back for ever once it has arrived.
        const float slack = std::string(p.node) == "characterSprite" ? 1.0f + kNear : kNear;
        EXPECT_NEAR(at.y, p.rest.y, slack) << p.node;
    }
    EXPECT_EQ(sprite("bgSprite")->file(), "mainscreen_bg.png");
    EXPECT_EQ(sprite("titleSprite")->file(), "mainscreen_title.png");
    EXPECT_EQ(sprite("soundButton")->file(), "music_on.png");
}

TEST_F(TitleScreen, TheCharacterBobsOneUnitBelowWhereItArrived) {
    // The character arrives at 1.6 s, then sinks one unit in a second and rises in the next. Half
    // a second in, it is half a unit low.
    until(1.6 + 0.5);  // half-way down the first bob
    const float y = game.find("characterSprite")->position().y;
    EXPECT_NEAR(y, 250.0f - 0.5f, 0.05f);
    until(1.6 + 2.0);  // back up
    EXPECT_NEAR(game.find("characterSprite")->position().y, 250.0f, 0.05f);
}

TEST_F(TitleScreen, TheCharacterBlinksAtTwoSecondsThenEveryThreePointTwo) {
    struct Moment {
        double at;  // seconds after the build
        const char* picture;
    };
    // The eyes are shut from 2.0 to 2.2 s, 5.2 to 5.4 s and 8.4 to 8.6 s, each blink starting 3.2
    // s after the one before. Samples lie 0.05 s to either side of the switches.
    const Moment kMoments[] = {
        {1.95, "mainscreen_charector_2.png"},  {2.05, "mainscreen_charector_22.png"},
        {2.15, "mainscreen_charector_22.png"}, {2.25, "mainscreen_charector_2.png"},
        {5.15, "mainscreen_charector_2.png"},  {5.25, "mainscreen_charector_22.png"},
        {5.45, "mainscreen_charector_2.png"},  {8.45, "mainscreen_charector_22.png"},
        {8.65, "mainscreen_charector_2.png"},
    };
    for (const Moment& m : kMoments) {
        until(m.at);
        EXPECT_EQ(sprite("characterSprite")->file(), m.picture) << "at " << m.at << " s";
    }
}

TEST_F(TitleScreen, ATouchWhereAButtonWillBeButIsNotYetDoesNothing) {
    // The three buttons are still sliding in, so a touch must be tested against where they are and
    // not where they will stop.
    until(0.5);
    game.clearEvents();
    game.tap({70, 70});    // more's resting place
    game.tap({384, 70});   // sound's resting place
    game.tap({550, 300});  // play's resting place
    EXPECT_TRUE(reactions(game).empty());
    // The sound switch is untouched too, so the second tap did nothing that the event list might
    // miss.
    EXPECT_EQ(MUSIC, 1);

    until(3.5);
    // The same point works once the button has arrived. The list was empty before, so it needs no
    // clearing.
    game.tap({70, 70});
    EXPECT_EQ(reactions(game),
              (std::vector<std::string>{"effect Click_1.mp3", "host OpenMoreGame"}));
}

TEST_F(TitleScreen, EachButtonClicksSquashesAndDoesItsJob) {
    until(3.5);
    game.clearEvents();
    game.tap({700, 70});
    EXPECT_EQ(reactions(game),
              (std::vector<std::string>{"effect Click_1.mp3", "host openRateGame"}));
    engine::Node* rate = game.find("rateButton");
    // The button shrinks to 0.8 in 0.2 s and grows back in another 0.2 s. Taking off the tap's
    // frame lands the check at the smallest size.
    game.seconds(0.2 - 1.0 / 60);  // the tap took one frame
    EXPECT_NEAR(rate->scaleX(), 0.8f, kNear);
    EXPECT_NEAR(rate->scaleY(), 0.8f, kNear);
    game.seconds(0.2);
    EXPECT_NEAR(rate->scaleX(), 1.0f, kNear);
}

TEST_F(TitleScreen, ATouchInsideTwoButtonsTriggersBothInTheirOrder) {
    until(3.5);
    // Rate is tested before sound; put it right over the sound button.
    game.find("rateButton")->setPosition(game.find("soundButton")->position());
    game.clearEvents();
    game.tap({384, 70});
    // A button that is hit does not use up the touch. Both react, each with its own click, and
    // rate finishes before sound begins.
    EXPECT_EQ(reactions(game), (std::vector<std::string>{"effect Click_1.mp3", "host openRateGame",
                                                         "effect Click_1.mp3", "music pause"}));
}

TEST_F(TitleScreen, TheSoundToggleClicksBeforeSwitchingSoOnlySwitchingOffIsHeard) {
    until(3.5);
    game.clearEvents();
    game.tap({384, 70});
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(sprite("soundButton")->file(), "music_off.png");
    // The click is asked for while sound is still on, so it is heard before the pause. On the way
    // back it is asked for while sound is still off, so only the resume shows up.
    EXPECT_EQ(reactions(game), (std::vector<std::string>{"effect Click_1.mp3", "music pause"}));

    // Lets the squash of 0.4 s finish, so the button has its full size for the second tap.
    game.seconds(0.5);
    game.clearEvents();
    game.tap({384, 70});
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(sprite("soundButton")->file(), "music_on.png");
    EXPECT_EQ(reactions(game), (std::vector<std::string>{"music resume"}));
}

TEST_F(TitleScreen, ComingHomeWithSoundOffShowsItAndKeepsTheMusicPaused) {
    until(3.5);
    game.tap({384, 70});
    ASSERT_EQ(MUSIC, 0);
    game.clearEvents();
    engine::SceneManager::instance().replaceScene(HelloWorld::createScene(), 0.5f);
    // The pause comes first because the new layer is built as the argument of replaceScene, before
    // the fade begins.
    EXPECT_EQ(reactions(game), (std::vector<std::string>{"music pause", "transition HelloWorld"}));
    game.seconds(0.6);
    EXPECT_EQ(game.sceneName(), "HelloWorld");
    EXPECT_EQ(sprite("soundButton")->file(), "music_off.png");
}

TEST_F(TitleScreen, TheBackKeyCallsTheHostOncePerReleaseAndOtherKeysNothing) {
    game.keyPhase(engine::KeyCode::Back, true);
    // The press alone must do nothing; the release is what calls the host.
    EXPECT_TRUE(game.events("host").empty());
    game.keyPhase(engine::KeyCode::Back, false);
    game.key(engine::KeyCode::Enter);
    game.key(engine::KeyCode::Space);
    game.key(engine::KeyCode::Back);
    const std::vector<Event> calls = game.events("host");
    // One call comes from the release above and one from the last Back key. Enter and Space add
    // none.
    ASSERT_EQ(calls.size(), 2u);
    for (const Event& call : calls) EXPECT_EQ(call.text("method"), "BackButtonClicked");
}

TEST_F(TitleScreen, PlayFadesToTheMakeUpSceneInHalfASecond) {
    // Play has arrived by now, earlier than the three small buttons, which need 3.0 s.
    until(2.5);
    game.clearEvents();
    game.tap({550, 300});
    const std::vector<Event> fades = game.events("transition");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].text("to"), kNextScene);
    EXPECT_DOUBLE_EQ(fades[0].number("duration"), 0.5);
    // The click must come before the fade; looking at the front alone leaves the rest of the list
    // open.
    EXPECT_EQ(reactions(game).front(), "effect Click_1.mp3");

    game.seconds(0.4);
    // The title is still the running scene at 0.4 s into the fade. At 0.6 s the fade of 0.5 s is
    // over and the new layer has taken its place.
    EXPECT_EQ(game.sceneName(), "HelloWorld");
    game.seconds(0.2);
    EXPECT_EQ(game.sceneName(), kNextScene);
}

TEST_F(TitleScreen, TheEndOfATouchIsLoggedInLayerCoordinates) {
    // At launch the sound button is still below the screen, so this tap hits no button. It is
    // logged all the same, with six decimals.
    game.tap({384, 70});
    EXPECT_EQ(game.logTexts("makeover"),
              (std::vector<std::string>{"x==>384.000000,y==>70.000000"}));
}

class TallTitleScreen : public TitleScreen {
  protected:
    // 1920 pixels map to 1024 units, a ratio of 1.875, so 1080 pixels give a width of 576. Against
    // the reference width of 768 that is a factor of 0.75.
    TallTitleScreen() : TitleScreen(withHost(1080, 1920)) {}
};

TEST_F(TallTitleScreen, IsSqueezedSidewaysAndButtonsKeepTheirPlaces) {
    EXPECT_EQ(engine::SceneManager::instance().visibleSize(), engine::Size(576, 1024));
    until(3.2);
    engine::Node* sound = game.find("soundButton");
    // 384 * 0.75 = 288. Places and widths shrink sideways while heights keep their full scale.
    EXPECT_NEAR(sound->position().x, 384 * 0.75f, kNear);
    EXPECT_NEAR(sound->scaleX(), 0.75f, kNear);
    EXPECT_NEAR(sound->scaleY(), 1.0f, kNear);
    for (const Placement& p : kPlacements) {
        // Dividing by the factor must give back the same resting places as on the reference
        // screen. Only x is compared, since only that direction is squeezed.
        EXPECT_NEAR(place(p.node).x, p.rest.x, kNear) << p.node;
    }
    game.clearEvents();
    // The tap is given in the reference frame, so the same numbers must still hit the button at
    // its squeezed place.
    game.tap({384, 70});
    EXPECT_EQ(reactions(game), (std::vector<std::string>{"effect Click_1.mp3", "music pause"}));
}

}  // namespace
