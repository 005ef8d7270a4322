// Sprites drawn on the headless screen: place, size, turn, draw order, opacity and blending.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using namespace render_test;

class SpriteDrawTest : public GlTest {
  protected:
    // Visiting hands the sprites to the renderer and the flush makes sure they are drawn before
    // the frame is read. It does not begin a frame, so a test that draws a second picture must
    // call beginFrame() first or the earlier picture stays underneath.
    void draw(engine::Node* root) {
        root->visit(renderer(), engine::AffineTransform::identity());
        renderer().flush();
    }
    // The picture is 8 × 8 with red at the upper left, green at the upper right, blue at the lower
    // left and white at the lower right, so a turn or a mirroring shows in which colour lands
    // where.
    engine::Sprite* quadrants() {
        return engine::Sprite::createWithTexture(engine::Texture::create(quadrantImage()));
    }
    engine::Sprite* solid(Color4B colour, int size = 8) {
        return engine::Sprite::createWithTexture(
            engine::Texture::create(solidImage(size, size, colour)));
    }
};

struct Probe {
    int x, y;  // design units, y up
    Color4B colour;
};

// Rotation is in degrees, clockwise. Probes should stay clear of the edges between colours, where
// rounding could decide the pixel.
struct PlacementCase {
    const char* what;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    bool rotatedFrame;
    std::vector<Probe> probes;
};

TEST_F(SpriteDrawTest, ASpriteLandsAtItsPlaceAndSizeUnderPositionAnchorScaleAndRotation) {
    // Centred on (32, 32), the 8-unit picture covers 28 to 36 both ways, so 30 and 34 fall inside
    // the quadrants while x = 26 and y = 37 fall outside. Stretched from (10, 20) by 2 and 1 it
    // covers x 10 to 26 and y 20 to 28, which puts the colour borders at x = 18 and y = 24. A
    // frame stored turned is shown turned back, anticlockwise: green moves from the upper right to
    // the upper left.
    const PlacementCase cases[] = {
        {"centred",
         {32, 32},
         {0.5f, 0.5f},
         1,
         1,
         0,
         false,
         {{30, 34, kRed},
          {34, 34, kGreen},
          {30, 30, kBlue},
          {34, 30, kWhite},
          {26, 32, kBlack},
          {32, 37, kBlack}}},
        {"anchored at its lower-left, stretched sideways",
         {10, 20},
         {0, 0},
         2,
         1,
         0,
         false,
         {{12, 26, kRed},
          {24, 26, kGreen},
          {12, 21, kBlue},
          {24, 21, kWhite},
          {27, 24, kBlack},
          {12, 29, kBlack},
          {9, 24, kBlack}}},
        {"anchored at its upper-right",
         {50, 50},
         {1, 1},
         1,
         1,
         0,
         false,
         {{44, 48, kRed}, {48, 44, kWhite}, {51, 46, kBlack}, {46, 51, kBlack}}},
        {"a quarter turn clockwise",
         {32, 32},
         {0.5f, 0.5f},
         1,
         1,
         90,
         false,
         {{34, 34, kRed}, {34, 30, kGreen}, {30, 30, kWhite}, {30, 34, kBlue}}},
        {"mirrored by a negative scale",
         {32, 32},
         {0.5f, 0.5f},
         -1,
         1,
         0,
         false,
         {{34, 34, kRed}, {30, 34, kGreen}}},
        {"a frame stored turned in its texture",
         {32, 32},
         {0.5f, 0.5f},
         1,
         1,
         0,
         true,
         {{30, 34, kGreen}, {34, 34, kWhite}, {30, 30, kRed}, {34, 30, kBlue}}},
    };
    for (const auto& c : cases) {
        auto* texture = engine::Texture::create(quadrantImage());
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 8), c.rotatedFrame);
        ASSERT_TRUE(sprite);
        sprite->setPosition(c.position);
        sprite->setAnchor(c.anchor);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        // Each case starts on a cleared screen, as the black probes would otherwise hit what the
        // case before left behind.
        renderer().beginFrame();
        draw(sprite);
        engine::Image shot = frame();
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(near(at(shot, p.x, p.y), p.colour, 4))
                << c.what << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST_F(SpriteDrawTest, ASpriteInsideAMovedParentIsPlacedInWorldSpace) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(10, 4);
    parent->setScale(2);
    engine::Sprite* sprite = quadrants();
    sprite->setPosition(11, 14);  // world (32, 32), drawn 16 × 16
    parent->addChild(sprite);
    draw(parent);
    engine::Image shot = frame();
    // The parent's scale applies to the child's position too: 10 + 2 * 11 = 32 and 4 + 2 * 14 =
    // 32. The picture then covers 24 to 40 both ways, so (26, 38) is in its upper left, (38, 26)
    // in its lower right, and x = 22 lies outside.
    EXPECT_TRUE(near(at(shot, 26, 38), kRed));
    EXPECT_TRUE(near(at(shot, 38, 26), kWhite));
    EXPECT_TRUE(near(at(shot, 22, 32), kBlack));
}

TEST_F(SpriteDrawTest, EqualZOrdersDrawInArrivalOrderAndReorderingPutsANodeOnTop) {
    engine::Node* root = engine::Node::create();
    engine::Sprite* red = solid(kRed, 16);
    engine::Sprite* green = solid(kGreen, 16);
    engine::Sprite* below = solid(kBlue, 32);
    for (engine::Sprite* s : {red, green, below}) s->setPosition(32, 32);
    root->addChild(red);
    root->addChild(green);
    // Added last but with a lower order, the blue square must still be drawn first. It covers 16
    // to 48 and the other two 24 to 40, so (20, 20) shows blue alone.
    root->addChild(below, -1);
    draw(root);
    engine::Image shot = frame();
    EXPECT_TRUE(near(at(shot, 32, 32), kGreen));
    EXPECT_TRUE(near(at(shot, 20, 20), kBlue));

    // Setting an order counts as a new arrival, so red moves behind green in the list of equals
    // and is drawn after it.
    red->setZOrder(0);
    renderer().beginFrame();
    draw(root);
    EXPECT_TRUE(near(at(frame(), 32, 32), kRed));
}

TEST_F(SpriteDrawTest, OpacityBlendsPremultipliedOverWhatIsBelow) {
    engine::Node* root = engine::Node::create();
    engine::Sprite* backdrop = solid(kGreen, 64);
    backdrop->setPosition(32, 32);
    backdrop->setScaleX(0.5f);  // the left half stays black
    // With its left edge anchored at x = 32 and its width halved to 32, the backdrop covers x 32
    // to 64. Anchored at the centre it would cover 16 to 48 and neither probe would test what it
    // is meant to.
    backdrop->setAnchor({0, 0.5f});
    engine::Sprite* veil = solid(kWhite, 64);
    veil->setPosition(32, 32);
    veil->setOpacity(128);
    root->addChild(backdrop);
    root->addChild(veil);
    draw(root);
    engine::Image shot = frame();
    EXPECT_TRUE(near(at(shot, 10, 32), {128, 128, 128, 255}, 1));  // over black
    // The veil's white is already multiplied by 128/255, giving 128, and what is below keeps the
    // remaining 127/255. Green comes to 128 + 127 = 255, while red and blue stay at 128.
    EXPECT_TRUE(near(at(shot, 54, 32), {128, 255, 128, 255}, 1));  // over green
}

TEST_F(SpriteDrawTest, APictureWithHalfAlphaDrawsAsHalfItsColour) {
    TempDir dir;
    writeSolidPng(dir.file("half.png"), 4, 4, {255, 0, 0, 128});
    auto image = engine::loadPng(readBytes(dir.file("half.png")));
    ASSERT_TRUE(image);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(engine::Texture::create(*image));
    sprite->setPosition(32, 32);
    sprite->setScale(16);
    draw(sprite);
    // Scaled by 16, the 4-unit picture fills 64 units. Its red becomes 255 * 128 / 255 = 128 over
    // black; applying the alpha twice would give about 64.
    EXPECT_TRUE(near(at(frame(), 32, 32), {128, 0, 0, 255}, 1));
}

TEST_F(SpriteDrawTest, AParentsOpacityCascadesToItsChildren) {
    engine::Node* parent = engine::Node::create();
    engine::Sprite* child = solid(kWhite, 16);
    child->setPosition(48, 48);
    parent->addChild(child);
    parent->setOpacity(128);
    // The parent has no picture, so its opacity can only show through the child: white at 128/255
    // over black reads 128.
    draw(parent);
    EXPECT_TRUE(near(at(frame(), 48, 48), {128, 128, 128, 255}, 1));

    // A child added later takes the parent's opacity on too.
    engine::Sprite* late = solid(kWhite, 16);
    // This square covers 0 to 16 and the first child 40 to 56, so the two cannot blend into each
    // other's probe.
    late->setPosition(8, 8);
    parent->addChild(late);
    renderer().beginFrame();
    draw(parent);
    EXPECT_TRUE(near(at(frame(), 8, 8), {128, 128, 128, 255}, 1));
}

TEST_F(SpriteDrawTest, AFadeVeilDarkensWhatIsBelowByItsAlpha) {
    engine::Sprite* sprite = solid(kWhite, 64);
    sprite->setPosition(32, 32);
    // The sprite is visited without a flush, so the veil has to come out on top of a sprite that
    // was handed over just before it, with one flush for both.
    sprite->visit(renderer(), engine::AffineTransform::identity());
    renderer().drawColorRect(engine::Rect(0, 0, 32, 64), {0, 0, 0, 0.5f});
    renderer().flush();
    engine::Image shot = frame();
    // The veil spans x 0 to 32 only. Half of white is left under it, 255 * 0.5 = 127.5 or about
    // 128, and the right half keeps its full white.
    EXPECT_TRUE(near(at(shot, 16, 32), {128, 128, 128, 255}, 1));
    EXPECT_TRUE(near(at(shot, 48, 32), kWhite));
}

}  // namespace
