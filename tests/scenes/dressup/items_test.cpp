// Putting items on, tinting with the hue slider, their feedback, the praise draw and the blink.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "sprites/sprite_with_hue.h"
#include "tests/scenes/dressup/dressup_fixture.h"

using namespace dressup;

namespace {

using Effects = std::vector<std::string>;

// Puts items on by touch and checks what each one changes: the sprite's file, the sound, the
// particle burst, the hue and the slider's logged values. SetUp launches a game for every test,
// and a test that needs another screen launches a second one over it. Several tests clear the
// harness's events just before the touch that matters, so effects(), reportedHues() and logLines()
// then hold only what that touch caused. The random source is scripted because an item draws from
// it to choose a praise clip.
class DressupItems : public DressupScene {
  protected:
    void SetUp() override {
        // A draw of 1 gives 1 % 21 + 1 = 2, and being constant it holds for however many draws a
        // test causes.
        start();
        // No praise unless a test asks for it: 2 is no clip's number.
        engine::setRandomSource([] { return 1u; });
    }
    std::vector<engine::ParticleSystem*> bursts() {
        // The pointers stay owned by the scene, so the list must not outlive it or a new start().
        std::vector<engine::ParticleSystem*> found;
        for (const auto& child : scene().children()) {
            // The z-order keeps the bubbles out: they are a particle system of the same scene, yet
            // a single horn item must give a count of exactly two.
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get());
                p && child->zOrder() == 100) {
                found.push_back(p);
            }
        }
        return found;
    }
};

// One row for each category with a single burst. The burst point is in reference units, and
// `tinted` chooses which hue checks apply.
struct ItemCase {
    int code;
    int item;
    const char* picture;
    const char* sound;
    const char* particles;
    engine::Vec2 burst;
    bool tinted;
};

// Code 4, the horn, has no row: it makes two bursts and leaves lastParticle alone, so it has its
// own test.
const ItemCase kItemCases[] = {
    {1, 7, "ozi_dressup_hair_7.png", "Hair_Sound.mp3", "Hair_partical.plist", {218, 812}, true},
    {2,
     4,
     "ozi_dressup_dress_4.png",
     "Dress_Sound.mp3",
     "dress_change_part.plist",
     {384, 512},
     true},
    {3,
     15,
     "ozi_dressup_necklace_15.png",
     "Necklace_Sound.mp3",
     "star_blue.plist",
     {207, 573},
     false},
    {6, 2, "ozi_dressip_tail_2.png", "Flower_Sound.mp3", "Clean_Stars_1.plist", {606, 473}, true},
    {8, 11, "ozi_dressup_shoes_11.png", "Shoes_Sound.mp3", "Clean_Stars_1.plist", {384, 200}, true},
    {9, 9, "ozi_dressup_wings_9.png", "Flower_Sound.mp3", "Clean_Stars_1.plist", {390, 618}, false},
};

TEST_F(DressupItems, AThumbnailPutsItsItemOnWithItsSoundAndBurst) {
    gametest::HarnessOptions wide;
    wide.screenWidth = 1366;
    start(wide);
    // All rows run in one scene, so each item goes on over whatever the earlier rows left behind.
    for (const ItemCase& c : kItemCases) {
        SCOPED_TRACE(c.picture);
        const CategoryNodes& category = categoryWithCode(c.code);
        openCategory(category);
        // A drag leaves a tint for the item to reset.
        if (c.tinted) category.hue->setHue(4.0f);
        // Drops the sounds and hues logged while opening the category, so the hue checks below see
        // only what putOn caused.
        harness().clearEvents();
        putOn(category, c.item);
        engine::Sprite* part = category.part;
        EXPECT_TRUE(part->isVisible());
        EXPECT_EQ(part->file(), c.picture);
        // Only the last sound is compared, because putOn may also page through the panel, which
        // clicks.
        EXPECT_EQ(effects().back(), c.sound);
        engine::ParticleSystem* burst = scene().lastParticle;
        EXPECT_EQ(burst->file(), c.particles);
        EXPECT_EQ(burst->parent(), &scene());
        EXPECT_EQ(burst->zOrder(), 100);
        // isAt divides by the scale factors, so the table's points hold on the wide screen too.
        EXPECT_TRUE(isAt(burst, c.burst));
        // Not stretched sideways on a wide screen.
        EXPECT_FLOAT_EQ(burst->scaleX(), scene().refScaleY);
        EXPECT_FLOAT_EQ(burst->scaleY(), scene().refScaleY);
        if (c.tinted) {
            EXPECT_FLOAT_EQ(category.hue->getHue(), 0.2f);
            EXPECT_FLOAT_EQ(reportedHues().back(), 0.2f);
        } else {
            EXPECT_TRUE(reportedHues().empty());
        }
    }
    // The wings are a hue sprite the slider never reaches.
    EXPECT_FLOAT_EQ(scene().wingsSprite->getHue(), 0);
}

TEST_F(DressupItems, AHornItemBurstsTwiceWithOneSound) {
    putOn(categoryWithCode(4), 5);
    EXPECT_EQ(scene().hornSprite->file(), "ozi_dressup_horn_5.png");
    const Effects sounds = effects();
    EXPECT_EQ(sounds.back(), "Earring_Sound.mp3");
    // The count matters: checking the last sound alone would also pass if each of the two bursts
    // had played it.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Earring_Sound.mp3"), 1);
    // These stop the test before the null pointers would be used below.
    ASSERT_NE(scene().hornParticle1, nullptr);
    ASSERT_NE(scene().hornParticle2, nullptr);
    EXPECT_EQ(scene().hornParticle1->file(), "star_earring.plist");
    EXPECT_EQ(scene().hornParticle2->file(), "star_earring.plist");
    EXPECT_TRUE(isAt(scene().hornParticle1, {183, 777}));
    EXPECT_TRUE(isAt(scene().hornParticle2, {162, 812}));
    EXPECT_EQ(bursts().size(), 2u);
    // The bubbles are still the scene's newest particle system but one.
    EXPECT_EQ(scene().lastParticle->file(), "Bubble_BG_Part.plist");
}

TEST_F(DressupItems, BurstsStackAsChildrenAndTheNewestIsKept) {
    putOn(categoryWithCode(1), 1);
    engine::ParticleSystem* first = scene().lastParticle;
    putOn(categoryWithCode(1), 2);
    putOn(categoryWithCode(2), 3);
    std::vector<engine::ParticleSystem*> all = bursts();
    // An assertion, since front() and back() on an empty list are undefined.
    ASSERT_EQ(all.size(), 3u);
    // Children of equal z-order keep the order they were added in, so the first burst must still
    // be at the front.
    EXPECT_EQ(all.front(), first);
    EXPECT_EQ(all.back(), scene().lastParticle);
    EXPECT_EQ(scene().lastParticle->file(), "dress_change_part.plist");
    advance(10);
    EXPECT_EQ(bursts().size(), 3u);  // finished bursts stay until the scene goes
}

TEST_F(DressupItems, TheHairButtonResetsTheHairTintEachTime) {
    tapNode(scene().hairButton);
    tapNode(scene().hairThumbs[2]);
    // Set through the slider, not on the sprite, so the next check also proves that the slider is
    // bound to the hair.
    scene().hueSlider->setValue(3.0f);
    ASSERT_FLOAT_EQ(scene().hairSprite->getHue(), 3.0f);
    harness().clearEvents();

    tapNode(scene().hairButton);
    EXPECT_FLOAT_EQ(scene().hairSprite->getHue(), 0.2f);
    // The category is already open here, and the touch must still log a reset: two touches, two
    // values.
    tapNode(scene().hairButton);
    EXPECT_FLOAT_EQ(scene().hairSprite->getHue(), 0.2f);
    EXPECT_EQ(reportedHues(), (std::vector<float>{0.2f, 0.2f}));
    EXPECT_EQ(logLines().front(), "Slide Method Value St =====  0.200000");
}

TEST_F(DressupItems, APlainCategoryParksTheSliderAndLeavesTheTintsAlone) {
    tapNode(scene().dressButton);
    scene().hueSlider->setValue(2.5f);
    tapNode(scene().necklaceButton);
    // The slider still belongs to the dress (part 2) with the necklace open, so it is its parked
    // place that keeps it out of reach.
    EXPECT_EQ(scene().sliderPart, 2);
    EXPECT_TRUE(isAt(scene().hueSlider, kParked));
    harness().clearEvents();
    tapNode(scene().necklaceThumbs[3]);
    EXPECT_TRUE(scene().necklaceSprite->isVisible());
    EXPECT_FLOAT_EQ(scene().dressSprite->getHue(), 2.5f);
    EXPECT_TRUE(reportedHues().empty());
}

TEST_F(DressupItems, DraggingTheSliderTintsOnlyTheOpenHuePart) {
    openCategory(categoryWithCode(6));
    engine::Slider* slider = scene().hueSlider;
    // The thumb sits at the track's start, at the top end of the upright slider.
    engine::Vec2 thumb = slider->toWorldSpace(slider->thumbSprite()->position());
    engine::Vec2 lower = slider->toWorldSpace(
        {slider->contentSize().width * 0.75f, slider->thumbSprite()->position().y});
    drag(scene().toNodeSpace(thumb), scene().toNodeSpace(lower), 10);
    // The bounds are loose because the value depends on the track's geometry; the exact check is
    // the one against the slider's own value.
    EXPECT_GT(scene().tailSprite->getHue(), 3.0f);
    EXPECT_LE(scene().tailSprite->getHue(), 6.5f);
    EXPECT_FLOAT_EQ(scene().tailSprite->getHue(), slider->value());
    EXPECT_FLOAT_EQ(scene().hairSprite->getHue(), 0);
    EXPECT_FLOAT_EQ(scene().dressSprite->getHue(), 0);
    EXPECT_FLOAT_EQ(scene().shoesSprite->getHue(), 0);
}

// Draws are scripted one by one: each item takes the praise draw, then one per burst.
TEST_F(DressupItems, ThePraiseDrawPicksThisScenesClips) {
    struct Praise {
        std::uint32_t draw;  // the random value; the number is draw % 21 + 1
        const char* clip;    // null: none
    };
    // The last row shows the wrap: 35 % 21 + 1 = 15, the same number as for a draw of 14. A draw
    // of 20 gives 21, the highest number, which has no clip.
    const Praise cases[] = {
        {0, "awesome.mp3"},    {4, "excellent.mp3"}, {6, "fantastic.mp3"},  {8, "gorges.mp3"},
        {10, "marvelous.mp3"}, {14, "wow.mp3"},      {18, "wonderful.mp3"}, {1, nullptr},
        {20, nullptr},         {21 + 14, "wow.mp3"},
    };
    std::deque<std::uint32_t> draws;
    engine::setRandomSource([&draws] {
        // An empty script answers 1, so a draw outside the scripted ones never adds a clip.
        std::uint32_t next = draws.empty() ? 1u : draws.front();
        if (!draws.empty()) draws.pop_front();
        return next;
    });
    tapNode(scene().hairButton);
    for (const Praise& c : cases) {
        SCOPED_TRACE(c.draw);
        // The first value goes to the praise and the second to the hair's one burst; both must be
        // used up by the end of the row.
        draws = {c.draw, 1u};
        harness().clearEvents();
        tapNode(scene().hairThumbs[1]);
        Effects expected{"Hair_Sound.mp3"};
        if (c.clip) expected.push_back(c.clip);
        EXPECT_EQ(effects(), expected);
        EXPECT_TRUE(draws.empty());
    }
}

TEST_F(DressupItems, WithSoundOffAnItemStillBurstsSilently) {
    MUSIC = 0;
    engine::setRandomSource([] { return 0u; });  // would be "awesome.mp3"
    putOn(categoryWithCode(4), 2);
    putOn(categoryWithCode(1), 3);
    EXPECT_TRUE(effects().empty());
    // Two bursts from the horn and one from the hair.
    EXPECT_EQ(bursts().size(), 3u);
}

TEST_F(DressupItems, ATouchOnNothingIsClaimedAndLogsWhereItEnded) {
    harness().clearEvents();
    tap({400, 900});
    EXPECT_TRUE(near(scene().touchPoint.x, 400 * scene().refScaleX));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"X==>400.000000,Y==900.000000"}));
    EXPECT_TRUE(effects().empty());
}

TEST_F(DressupItems, TheCharacterBlinksShutForAFifthOfASecondEveryThreeSeconds) {
    auto shut = [this] { return scene().closedEyeSprite->isVisible(); };
    // Drawn over the closed lids while shut: the newest of z-order 2.
    auto eyeshadowOnTop = [this] {
        const auto& children = scene().children();
        // Relies on the children being sorted by z-order, so those at 2 form one run and its last
        // is the newest. With none at 2 the result is null and the check fails.
        auto it = std::find_if(children.begin(), children.end(),
                               [](const auto& c) { return c->zOrder() == 2; });
        engine::Node* newest = nullptr;
        for (; it != children.end() && (*it)->zOrder() == 2; ++it) newest = it->get();
        return newest == scene().eyeshadowSprite;
    };
    // Leaving aside the time touches take, the clock reads 0.95 (open), 1.05 (shut), 1.25 (open),
    // 4.15 (open), 4.35 (shut) and 7.45 (shut). That fits a cycle of 3.2 s: three seconds open,
    // then 0.2 shut.
    advance(0.95);
    EXPECT_FALSE(shut());
    advance(0.1);
    EXPECT_TRUE(shut());
    EXPECT_FALSE(scene().eyelashSprite->isVisible());
    EXPECT_TRUE(scene().eyeSprite->isVisible());
    EXPECT_TRUE(scene().whiteEyeSprite->isVisible());
    EXPECT_TRUE(eyeshadowOnTop());
    advance(0.2);
    EXPECT_FALSE(shut());
    EXPECT_TRUE(scene().eyelashSprite->isVisible());
    // The eyeshadow is raised to 2 only for the blink and must drop back once the eyes open.
    EXPECT_EQ(scene().eyeshadowSprite->zOrder(), 1);
    advance(2.9);
    EXPECT_FALSE(shut());
    advance(0.2);
    EXPECT_TRUE(shut());
    // The showcase does not stop it.
    tapNode(scene().doneButton);
    advance(3.1);
    EXPECT_TRUE(shut());
}

}  // namespace
