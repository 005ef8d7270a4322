// Rewards and life in the make-up scene: item sounds and praise, stars, blinking, second visits.
#include <map>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "sprites/sprite_with_hue.h"
#include "tests/scenes/makeup/makeup_fixture.h"

namespace {

using Effects = std::vector<std::string>;

const char* const kPraise[] = {"awesome.mp3",   "fantastic.mp3", "excellent.mp3", "gorges.mp3",
                               "marvelous.mp3", "osum.mp3",      "wonderful.mp3"};

class MakeupFeedback : public MakeupPlay {
  protected:
    // Passing an empty source drops whatever fixed draw a test installed, before the base class
    // takes the game down, so a constant lambda can't carry over into the next test.
    void TearDown() override {
        engine::setRandomSource({});
        MakeupPlay::TearDown();
    }
    // Looks through the layer's direct children and tells the stars from other particle systems,
    // such as the category sparkle, by their file name. The pointers are borrowed from the scene
    // and dangle once the particles are removed, so call this again after time has advanced.
    std::vector<engine::ParticleSystem*> stars() {
        std::vector<engine::ParticleSystem*> found;
        for (const auto& child : scene().children()) {
            auto* particles = dynamic_cast<engine::ParticleSystem*>(child.get());
            if (particles && particles->file() == "Star_Flow.plist") found.push_back(particles);
        }
        return found;
    }
};

TEST_F(MakeupFeedback, EachPraiseDrawPlaysItsClipAndTheOthersOnlyTheItemSound) {
    openCategory(scene().eyeDesk);
    for (std::uint32_t raw = 0; raw < 21; ++raw) {
        SCOPED_TRACE("draw " + std::to_string(raw + 1));
        // Adding a multiple of 21 leaves the remainder unchanged: raw 4 gives 21004, whose
        // remainder by 21 is 4, the fifth draw, which expects kPraise[1]. Large raw numbers must
        // therefore be reduced to the same 21 cases as small ones.
        engine::setRandomSource([raw] { return raw + 21u * 1000u; });
        // Drops the sounds of the previous pass, and of opening the category on the first pass, so
        // the comparison sees a single call.
        clearEvents();
        scene().Vocal_Sound();
        Effects expected{"Velly_Sound.mp3"};
        // Seven of the 21 draws carry a clip and the other fourteen have none, which is where the
        // one-in-three rate of the next test comes from. Keys count from 1 while raw counts from
        // 0.
        const std::map<int, const char*> praise = {
            {1, kPraise[0]},  {5, kPraise[1]},  {7, kPraise[2]}, {9, kPraise[3]},
            {11, kPraise[4]}, {15, kPraise[5]}, {19, kPraise[6]}};
        if (auto it = praise.find(static_cast<int>(raw) + 1); it != praise.end()) {
            expected.push_back(it->second);
        }
        EXPECT_EQ(effects(), expected);
    }
}

TEST_F(MakeupFeedback, OverManyItemsPraiseComesAboutOneTimeInThreeEachClipAlike) {
    // A fixed seed makes the run repeatable, so the statistical bounds below can't pass one time
    // and fail another.
    engine::seedRandom(20240601);
    openCategory(scene().eyeDesk);
    clearEvents();
    // A multiple of 21, so the expected counts are whole: 100 for each clip and 700 praises in
    // total.
    const int items = 2100;
    for (int i = 0; i < items; ++i) {
        while (scene().eyesClosed) frame();
        // Cycles through thumbnails 1, 2 and 3, which share the first page and need no arrow taps.
        tapNode(scene().eyeThumbs[1 + i % 3]);
    }
    std::map<std::string, int> counts;
    for (const std::string& file : effects()) ++counts[file];
    // One item sound per tap also shows that no tap was lost, without which the rates below would
    // mean little.
    EXPECT_EQ(counts["Velly_Sound.mp3"], items);
    int praised = 0;
    for (const char* clip : kPraise) {
        SCOPED_TRACE(clip);
        // With 100 expected, a clip must be heard more than 50 and fewer than 200 times. A clip
        // that was not played at all reads as 0 from the map and fails here.
        EXPECT_GT(counts[clip], items / 21 / 2);
        EXPECT_LT(counts[clip], items / 21 * 2);
        praised += counts[clip];
    }
    // Allows 700 give or take 140.
    EXPECT_NEAR(praised, items / 3, items / 15);
}

TEST_F(MakeupFeedback, WithSoundOffNothingPlaysAndEveryEffectStays) {
    MUSIC = 0;
    // Every draw would bring praise.
    engine::setRandomSource([] { return 0u; });
    // Comes after the switch is turned off, so sounds from starting the scene don't count against
    // the empty list checked at the end.
    clearEvents();
    advance(1.2f);
    openCategory(scene().eyeDesk);
    // Thumbnail 4 is on the second page of three, one arrow tap down.
    tapNode(scene().thumbDownArrow);
    while (scene().eyesClosed) frame();
    tapNode(scene().eyeThumbs[4]);
    EXPECT_EQ(stars().size(), 1u);
    EXPECT_GT(scene().eyeDesk->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(scene().eyeSprite->getHue(), 0.2f);
    stepCarousel(scene().phaseNextButton);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(OZI_BRIDGE_EYES, 4);
    EXPECT_EQ(scene().eyeDone, 1);
    EXPECT_EQ(scene().phase, 1);
}

TEST_F(MakeupFeedback, StarsLeaveTheTouchReachTheFaceAndAreGoneOneSecondLater) {
    struct Case {
        int phase;  // and the category's index
        engine::Vec2 face;
    };
    // Phases must rise from row to row, because the loop below steps the carousel forward and has
    // no way back.
    const Case cases[] = {{0, {335, 623}}, {3, {392, 547}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase));
        while (scene().phase < c.phase) stepCarousel(scene().phaseNextButton);
        engine::Sprite* desks[] = {scene().eyeDesk, scene().eyeshadowDesk, scene().eyelashDesk,
                                   scene().blushDesk};
        openCategory(desks[c.phase]);
        while (scene().eyesClosed) frame();
        engine::Sprite* thumb = scene().categories[c.phase].thumbs[2];
        engine::Rect box = thumb->boundsInParent();
        engine::Vec2 touch{box.midX(), box.midY()};
        // The finger stays down while the stars are checked, which shows that they start on the
        // press and not on the release.
        touchDown(touch);
        std::vector<engine::ParticleSystem*> flying = stars();
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_EQ(flying[0], scene().lastParticle);
        EXPECT_TRUE(near(flying[0]->position().x, touch.x) &&
                    near(flying[0]->position().y, touch.y));
        touchUp(touch);
        // The flight to the face takes about half a second. The later steps bring the total to
        // 0.97 s, when the stars must still exist, and then to 1.02 s, when they must be gone.
        advance(0.52f);
        ASSERT_EQ(stars().size(), 1u);
        EXPECT_EQ(referencePosition(stars()[0]), c.face);
        advance(0.45f);
        EXPECT_EQ(stars().size(), 1u);
        advance(0.05f);
        EXPECT_TRUE(stars().empty());
    }
}

// On a narrower screen the layer is already squeezed: the stars still leave from the finger.
TEST_F(MakeupFeedback, StarsLeaveTheTouchedThumbnailOnANarrowScreenToo) {
    // Replaces the 768 x 1024 game that SetUp started; scene() refers to the new scene from here
    // on.
    start(1080, 1920);
    openCategory(scene().eyeDesk);
    while (scene().eyesClosed) frame();
    engine::Rect box = scene().eyeThumbs[3]->boundsInParent();
    engine::Vec2 touch{box.midX(), box.midY()};
    touchDown(touch);
    ASSERT_EQ(stars().size(), 1u);
    EXPECT_TRUE(near(stars()[0]->position().x, touch.x) && near(stars()[0]->position().y, touch.y));
    // The horizontal scale is compared with the vertical reference factor on purpose: on this
    // screen shape the two reference factors need not agree.
    EXPECT_FLOAT_EQ(stars()[0]->scaleX(), scene().refScaleY);
    touchUp(touch);
    advance(0.52f);
    EXPECT_EQ(referencePosition(stars()[0]), (engine::Vec2{335, 623}));
}

TEST_F(MakeupFeedback, CategoryButtonsLeaveACleanSparkleOnTheFace) {
    openCategory(scene().eyeDesk);
    ASSERT_NE(scene().lastParticle, nullptr);
    EXPECT_EQ(scene().lastParticle->file(), "cleanParticles_small.plist");
    EXPECT_EQ(referencePosition(scene().lastParticle), (engine::Vec2{335, 623}));
    EXPECT_EQ(scene().lastParticle->zOrder(), 100);
}

// Draw order of the face, bottom to top, as names.
std::vector<std::string> faceOrder(Ozi_MakeUp& scene) {
    std::vector<std::string> order;
    // Hidden nodes are visited too, so the result describes stacking and not what can be seen; the
    // filter keeps unrelated nodes from affecting the comparison.
    scene.walkInDrawOrder([&order](engine::Node* node) {
        const std::string& name = node->name();
        if (name == "eyeshadowSprite" || name == "whiteEyeSprite" || name == "closedEyeSprite" ||
            name == "eyeSprite") {
            order.push_back(name);
        }
    });
    return order;
}

TEST_F(MakeupFeedback, EyesShutForThreeTenthsEveryThreePointThreeSeconds) {
    struct Moment {
        float at;  // seconds since the scene was built
        bool shut;
    };
    // Samples lie 0.05 s either side of the expected changes: shut at 0.5, 3.8 and 7.1, open again
    // at 0.8, 4.1 and 7.4.
    const Moment moments[] = {{0.45f, false}, {0.55f, true}, {0.75f, true}, {0.85f, false},
                              {3.75f, false}, {3.85f, true}, {4.05f, true}, {4.15f, false},
                              {7.05f, false}, {7.15f, true}, {7.45f, false}};
    float now = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE("at " + std::to_string(moment.at));
        // advance() takes a duration, so each step is the gap since the last sample, for example
        // 3.75 - 0.85 = 2.9 s, or 174 frames.
        advance(moment.at - now);
        now = moment.at;
        EXPECT_EQ(scene().eyesClosed, moment.shut ? 1 : 0);
        EXPECT_EQ(scene().closedEyeSprite->isVisible(), moment.shut);
        EXPECT_EQ(scene().eyeSprite->isVisible(), !moment.shut);
        EXPECT_EQ(scene().whiteEyeSprite->isVisible(), !moment.shut);
        EXPECT_EQ(scene().eyelashSprite->isVisible(), !moment.shut);
    }
}

TEST_F(MakeupFeedback, WhileShutTheEyeshadowIsDrawnOverTheLidsAndUnderTheWhitesWhenOpen) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(faceOrder(scene()),
              (Names{"eyeshadowSprite", "whiteEyeSprite", "closedEyeSprite", "eyeSprite"}));
    // Lands inside the first blink, which runs from 0.5 to 0.8 s; the later 0.3 s step reaches 0.9
    // s, when the eyes are open again.
    advance(0.6f);
    ASSERT_EQ(scene().eyesClosed, 1);
    EXPECT_EQ(faceOrder(scene()),
              (Names{"whiteEyeSprite", "closedEyeSprite", "eyeshadowSprite", "eyeSprite"}));
    // The blink never shows a hidden eyeshadow.
    EXPECT_FALSE(scene().eyeshadowSprite->isVisible());
    advance(0.3f);
    EXPECT_EQ(faceOrder(scene()),
              (Names{"eyeshadowSprite", "whiteEyeSprite", "closedEyeSprite", "eyeSprite"}));
}

TEST_F(MakeupFeedback, ASecondVisitStartsFromTheDefaultsWhileTheGlobalsKeepTheFirst) {
    openCategory(scene().eyeDesk);
    while (scene().eyesClosed) frame();
    tapNode(scene().eyeThumbs[3]);
    stepCarousel(scene().phaseNextButton);
    openCategory(scene().eyeshadowDesk);
    tapNode(scene().eyeshadowThumbs[2]);
    tapNode(scene().homeItem);
    advance(0.6f);
    ASSERT_EQ(runningLayerName(), "HelloWorld");

    // Node pointers taken from the first visit must not be used after this call; scene() gives the
    // new ones.
    start(768, 1024, /*keepGlobals=*/true);
    EXPECT_EQ(scene().phase, 0);
    EXPECT_EQ(scene().eyeDone + scene().eyeshadowDone, 0);
    EXPECT_EQ(scene().eyeSprite->file(), "ozi_makeup_eye_1.png");
    EXPECT_FALSE(scene().eyeshadowSprite->isVisible());
    EXPECT_EQ(scene().eyeSprite->getHue(), 0.0f);
    // The globals still hold the first visit's choices and tints although the new scene shows its
    // defaults, so the two must not be assumed to match on entry.
    EXPECT_EQ(OZI_BRIDGE_EYES, 3);
    EXPECT_EQ(OZI_BRIDGE_EYESHADOW, 2);
    EXPECT_FLOAT_EQ(Ozi_Eye_Color, 0.2f);
    EXPECT_FLOAT_EQ(Ozi_Eyeshadow_Color, 0.2f);
}

}  // namespace
