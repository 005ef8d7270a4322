// The hue sprite on real pixels: channel turns, grey kept, opacity folded in, one shared program.
#include "sprites/sprite_with_hue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/headless/headless_gl.h"
#include "engine/render/program_state.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/sprite_frame.h"

namespace {

using engine::Color4B;

// The surface, the design size and the pictures all share this side, so one design unit is one
// pixel and an unscaled sprite fills the surface.
constexpr int kSide = 8;

class HueSpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The context has to exist before a test creates textures or programs. If it can't be
        // made, the fatal assertion ends SetUp and the test body doesn't run.
        gl_ = engine::HeadlessGl::create(kSide, kSide);
        ASSERT_TRUE(gl_) << "no GL ES 2 context";
        gl_->renderer().setDesignSize(engine::Size(kSide, kSide));
    }

    // Fills a tightly packed RGBA picture, four bytes a pixel: 8 * 8 * 4 = 256 bytes.
    static engine::Texture* solid(Color4B c) {
        engine::Image image;
        image.width = image.height = kSide;
        image.pixels.resize(kSide * kSide * 4);
        for (int i = 0; i < kSide * kSide; ++i) {
            image.pixels[i * 4 + 0] = c.r;
            image.pixels[i * 4 + 1] = c.g;
            image.pixels[i * 4 + 2] = c.b;
            image.pixels[i * 4 + 3] = c.a;
        }
        return engine::Texture::create(std::move(image));
    }

    // A sprite covering the whole surface.
    SpriteWithHue* fullScreen(Color4B c) {
        SpriteWithHue* s = SpriteWithHue::createWithTexture(solid(c));
        EXPECT_NE(s, nullptr);
        // With the anchor at the corner, the node's position is the sprite's corner. At the
        // default position it spans 0 to 8 on both axes.
        s->setAnchor({0, 0});
        return s;
    }

    // Drawn into a cleared, transparent target, so the alpha channel is the sprite's own.
    Color4B draw(std::initializer_list<engine::Node*> nodes) {
        engine::RenderTarget* target = engine::RenderTarget::create(kSide, kSide);
        target->begin();
        for (engine::Node* n : nodes) target->visit(n);
        target->end();
        // One pixel at the centre is enough because the picture is a single colour, and it lies
        // away from the sprite's edges.
        return target->readImage().pixel(kSide / 2, kSide / 2);
    }

    // Members are destroyed in reverse order of declaration, so this must stay above the runtime
    // for the context to outlive the engine's textures.
    std::unique_ptr<engine::HeadlessGl> gl_;
    // A fresh engine for each test, ended before the context so its pictures go with it.
    engine::Runtime runtime_;
};

void expectColorNear(Color4B got, Color4B want, int levels) {
    EXPECT_NEAR(got.r, want.r, levels);
    EXPECT_NEAR(got.g, want.g, levels);
    EXPECT_NEAR(got.b, want.b, levels);
    EXPECT_NEAR(got.a, want.a, levels);
}

struct Turn {
    Color4B in;
    float hue;
    Color4B out;
};

TEST_F(HueSpriteTest, TurnsChannelsAsTheMatrixSays) {
    // Pure red picks out row 0 of the matrix, {c + p, p + q, p - q}. At half a turn c = -1, p =
    // 2/3 and q = 0, so the row is {-1/3, 2/3, 2/3} and the pixel {0, 170, 170}.
    const Turn turns[] = {
        {{255, 0, 0, 255}, 2.0943951f, {0, 255, 0, 255}},     // red becomes green
        {{0, 255, 0, 255}, 2.0943951f, {0, 0, 255, 255}},     // green becomes blue
        {{0, 0, 255, 255}, 2.0943951f, {255, 0, 0, 255}},     // blue becomes red
        {{255, 0, 0, 255}, 3.14159265f, {0, 170, 170, 255}},  // -1/3 clamps to 0; 2/3 of 255
        {{255, 0, 0, 255}, 0.0f, {255, 0, 0, 255}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.hue);
        SpriteWithHue* s = fullScreen(t.in);
        s->setHue(t.hue);
        expectColorNear(draw({s}), t.out, 1);
    }
}

TEST_F(HueSpriteTest, GreyStaysGreyAtEveryHue) {
    // Each output channel is 128 times a column sum, and those sums are 1 at any hue. The
    // tolerance of one level allows for rounding to bytes.
    for (float hue : {0.2f, 1.0f, 2.5f, 3.3f, 5.0f, 6.5f}) {
        SCOPED_TRACE(hue);
        SpriteWithHue* s = fullScreen({128, 128, 128, 255});
        s->setHue(hue);
        expectColorNear(draw({s}), {128, 128, 128, 255}, 1);
    }
}

TEST_F(HueSpriteTest, OpacityScalesAllFourChannels) {
    SpriteWithHue* s = fullScreen({200, 100, 50, 255});
    s->setOpacity(128);
    // k is about 0.502, so 200, 100 and 50 become 100, 50 and 25. The colour is scaled together
    // with alpha, so the pixel read back is premultiplied.
    const float k = 128.0f / 255.0f;
    expectColorNear(draw({s}),
                    {Color4B{uint8_t(std::lround(200 * k)), uint8_t(std::lround(100 * k)),
                             uint8_t(std::lround(50 * k)), 128}},
                    1);
    EXPECT_FLOAT_EQ(s->getAlpha(), k);

    // Zero is checked exactly, both in the pixel and in the matrix itself, since multiplying by an
    // alpha of 0 leaves no rounding error.
    s->setOpacity(0);
    expectColorNear(draw({s}), {0, 0, 0, 0}, 0);
    for (const auto& row : s->colorMatrix())
        for (float v : row) EXPECT_EQ(v, 0.0f);
}

TEST_F(HueSpriteTest, ParentOpacityReachesTheMatrix) {
    auto* parent = engine::Node::create();
    SpriteWithHue* s = fullScreen({255, 255, 255, 255});
    parent->addChild(s);
    // 51 / 255 is 0.2, so white comes out as 51 in all four channels. getAlpha() is checked before
    // drawing: the parent's opacity must reach the child when it is set, not at the next visit.
    parent->setOpacity(51);
    EXPECT_FLOAT_EQ(s->getAlpha(), 51.0f / 255.0f);
    expectColorNear(draw({parent}), {51, 51, 51, 51}, 1);
}

TEST_F(HueSpriteTest, HueThenOpacityEqualsOpacityThenHue) {
    SpriteWithHue* a = fullScreen({255, 0, 0, 255});
    SpriteWithHue* b = fullScreen({255, 0, 0, 255});
    a->setHue(1.3f);
    a->setOpacity(90);
    b->setOpacity(90);
    b->setHue(1.3f);
    // The comparison is exact. It holds only if the matrix depends on the current hue and opacity
    // and not on the order in which the setters ran.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(a->colorMatrix()[r][c], b->colorMatrix()[r][c]);
    EXPECT_EQ(draw({a}), draw({b}));
}

TEST_F(HueSpriteTest, TwoSpritesDrawTheirOwnHuesOnOneProgram) {
    SpriteWithHue* left = fullScreen({255, 0, 0, 255});
    SpriteWithHue* right = fullScreen({255, 0, 0, 255});
    // Half width leaves this sprite on x 0 to 4; the other one is moved to start at 4. The samples
    // at x = 1 and x = 6 below lie well inside each half.
    left->setScale(0.5f, 1.0f);
    right->setPosition(kSide / 2.0f, 0);
    right->setScale(0.5f, 1.0f);
    left->setHue(2.0943951f);
    // A third of a turn backwards makes q = -0.5, so row 0 becomes {0, 0, 1} and red turns blue.
    right->setHue(-2.0943951f);

    auto& r = gl_->renderer();
    // Both sprites are drawn within one frame, so a hue leaking from one to the other through the
    // shared program would show in the pixels.
    r.beginFrame();
    left->visit(r, engine::AffineTransform::identity());
    right->visit(r, engine::AffineTransform::identity());
    r.endFrame();
    const engine::Image screen = r.readScreen();
    expectColorNear(screen.pixel(1, kSide / 2), {0, 255, 0, 255}, 1);
    expectColorNear(screen.pixel(kSide - 2, kSide / 2), {0, 0, 255, 255}, 1);

    // Each sprite needs its own state to hold its own matrix, while the compiled program
    // underneath is the single one cached under this name.
    ASSERT_NE(left->programState(), right->programState());
    EXPECT_EQ(left->programState()->program(), right->programState()->program());
    EXPECT_EQ(left->programState()->program(),
              engine::ShaderProgramCache::instance().find("hue_program"));
}

TEST_F(HueSpriteTest, ANewPictureKeepsTheHue) {
    SpriteWithHue* s = fullScreen({255, 0, 0, 255});
    s->setHue(2.0943951f);
    // The second picture is blue, which this hue turns red. Had the new texture reset the hue or
    // the shader, the pixel would stay blue.
    s->setTexture(solid({0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(s->getHue(), 2.0943951f);
    expectColorNear(draw({s}), {255, 0, 0, 255}, 1);
}

// These cases check only null results and log lines, so no GL context is created.
class HueSpriteCreators : public ::testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        engine::setLogToStderr(false);
        // The text arrives as a view, so it is copied into a string that outlives the call.
        engine::setLogSink([this](engine::LogPriority, std::string_view, std::string_view text) {
            lines_.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        engine::setLogSink({});
        engine::setLogToStderr(true);
    }
    std::vector<std::string> lines_;
};

TEST_F(HueSpriteCreators, AMissingImageGivesNothing) {
    EXPECT_EQ(SpriteWithHue::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::create(""), nullptr);
}

TEST_F(HueSpriteCreators, AnUnknownFrameNameIsReportedAndGivesNothing) {
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("ghost_frame"), nullptr);
    // This must be a fatal assertion, because front() on an empty vector is undefined.
    ASSERT_FALSE(lines_.empty());
    EXPECT_EQ(lines_.front(), "Invalid spriteFrameName: ghost_frame");
}

TEST_F(HueSpriteCreators, AnOverlongFrameNameIsCutToTheMessageBuffer) {
    const std::string name(400, 'x');
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName(name), nullptr);
    ASSERT_FALSE(lines_.empty());
    // The prefix takes 25 characters, so the full message would be 425 long. It stops at 255,
    // which leaves room for 230 of the 400 x's.
    EXPECT_EQ(lines_.front().size(), 255u);
}

TEST_F(HueSpriteCreators, ANullFrameGivesNothingSilently) {
    // Unlike an unknown name, a null frame must leave no log line.
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
