// A picture whose texels land on whole pixels is drawn in pieces: its clear cells left out, its
// opaque ones unblended, every pixel the same. Anything else is drawn whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/program_state.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texel_cells.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Color4B;
using namespace render_test;

constexpr int kTarget = 256;  // pixels: room for a picture with enough opaque texels
constexpr int kPicture = 192;
constexpr int kCell = engine::TexelCells::kSide;
constexpr Color4B kGrey{128, 128, 128, 255};

// A square frame on a transparent canvas: opaque, coloured by place, with a translucent rim
// round the outside and a transparent hole in the middle that holds 2 × 2 clear cells.
Color4B frameTexel(int x, int y) {
    auto inside = [&](int from, int to) { return x >= from && x < to && y >= from && y < to; };
    if (!inside(16, 176) || inside(72, 120)) return {0, 0, 0, 0};
    if (!inside(24, 168)) return {40, 0, 60, 128};
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 100, 255};
}

engine::Image framePicture() {
    engine::Image image = solidImage(kPicture, kPicture, {0, 0, 0, 0});
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const Color4B c = frameTexel(x, y);
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * kPicture + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

// The picture's visible part and a texel round it: what a sprite's quad covers.
constexpr double kTrimmed = 162.0 * 162.0;
constexpr double kClearCells = 4.0 * kCell * kCell;
constexpr double kBackdrop = double(kTarget) * kTarget;

class PiecesTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        picture = engine::Texture::create(framePicture());
        target = engine::RenderTarget::create(kTarget, kTarget);
    }
    engine::Sprite* frameSprite() {
        engine::Sprite* s = engine::Sprite::createWithTexture(picture.get());
        s->setAnchor({0, 0});
        s->setPosition(32, 32);
        return s;
    }
    // The sprite over a grey backdrop, read back from the target; the figures stay in the
    // renderer. The backdrop is a flat rectangle, or an opaque picture on whole pixels, drawn
    // before the sprite or after it.
    enum class Backdrop { Flat, PictureBelow, PictureAbove };
    engine::Image draw(engine::Sprite* sprite, Backdrop backdrop = Backdrop::Flat) {
        engine::Image grey = solidImage(kTarget, kTarget, kGrey);
        grey.opaque = true;
        engine::Sprite* backdropSprite =
            engine::Sprite::createWithTexture(engine::Texture::create(grey));
        backdropSprite->setAnchor({0, 0});
        renderer().beginFrame();
        target->begin();
        if (backdrop == Backdrop::Flat)
            renderer().drawColorRect(engine::Rect(0, 0, kTarget, kTarget), {0.5f, 0.5f, 0.5f, 1});
        if (backdrop == Backdrop::PictureBelow) target->visit(backdropSprite);
        target->visit(sprite);
        if (backdrop == Backdrop::PictureAbove) target->visit(backdropSprite);
        target->end();
        return target->readImage();
    }
    // Every pixel is the frame's texel over the grey: exactly where it is opaque or clear.
    void expectFrameOverGrey(const engine::Image& shot);
    engine::RefPtr<engine::Texture> picture;
    engine::RefPtr<engine::RenderTarget> target;
};

TEST_F(PiecesTest, AtWholePixelsEveryPixelIsThePictureOverTheBackdrop) {
    for (Backdrop backdrop : {Backdrop::Flat, Backdrop::PictureBelow}) {
        SCOPED_TRACE(backdrop == Backdrop::Flat ? "flat backdrop" : "picture backdrop");
        expectFrameOverGrey(draw(frameSprite(), backdrop));
    }
}

TEST_F(PiecesTest, WhatOpaquePiecesDrawnLaterCoverIsLeftOut) {
    // The frame's 48 opaque cells lie on the backdrop's cells, both on the same 16-pixel grid.
    draw(frameSprite(), Backdrop::PictureBelow);
    EXPECT_NEAR(renderer().pixelsShaded(), kBackdrop - 48 * kCell * kCell + kTrimmed - kClearCells,
                0.5);
    // Over the frame, the backdrop buries all of it.
    const engine::Image shot = draw(frameSprite(), Backdrop::PictureAbove);
    EXPECT_NEAR(renderer().pixelsShaded(), kBackdrop, 0.5);
    EXPECT_EQ(renderer().drawCalls(), 1u);
    EXPECT_TRUE(near(shot.pixel(100, 100), kGrey, 0));
}

void PiecesTest::expectFrameOverGrey(const engine::Image& shot) {
    ASSERT_EQ(shot.width, kTarget);
    int worst = 0;
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x) {
            // The picture's top-left texel sits at pixel (32, 32) from the target's top-left.
            const int tx = x - 32, ty = y - (kTarget - 32 - kPicture);
            const bool on = tx >= 0 && ty >= 0 && tx < kPicture && ty < kPicture;
            const Color4B t = on ? frameTexel(tx, ty) : Color4B{0, 0, 0, 0};
            const Color4B got = shot.pixel(x, y);
            const std::uint8_t in[3] = {t.r, t.g, t.b}, out[3] = {got.r, got.g, got.b};
            for (int i = 0; i < 3; ++i) {
                const int want = in[i] + (kGrey.r * (255 - t.a) + 127) / 255;
                const int off = std::abs(out[i] - want);
                // Opaque and clear texels give exact pixels; the translucent rim a rounding.
                if (t.a == 255 || t.a == 0) {
                    ASSERT_EQ(off, 0) << "at " << x << ", " << y;
                }
                worst = std::max(worst, off);
            }
        }
    EXPECT_LE(worst, 1);
}

TEST_F(PiecesTest, OnlyAPictureOnWholePixelsIsCut) {
    const struct {
        const char* what;
        engine::Vec2 at;
        float scale, turn;
        double spritePixels;
    } cases[] = {
        {"on whole pixels", {32, 32}, 1, 0, kTrimmed - kClearCells},
        {"half a pixel over", {32.5f, 32}, 1, 0, kTrimmed},
        {"scaled", {32, 32}, 1.25f, 0, kTrimmed * 1.25 * 1.25},
        {"a quarter turned", {32, 224}, 1, 90, kTrimmed},
    };
    for (const auto& c : cases) {
        engine::Sprite* s = frameSprite();
        s->setPosition(c.at);
        s->setScale(c.scale);
        s->setRotation(c.turn);
        draw(s);
        EXPECT_NEAR(renderer().pixelsShaded(), kBackdrop + c.spritePixels, 0.5) << c.what;
    }
}

TEST_F(PiecesTest, TheOpaquePiecesTakeADrawOfTheirOwnOnlyWhenTheyCoverWithoutBlending) {
    engine::RefPtr<engine::ShaderProgram> level =
        engine::ShaderProgram::create(engine::standardSpriteVertexShader(), kLevelShader);
    const struct {
        const char* what;
        std::uint8_t opacity;
        bool ownProgram, keepsOpaque;
        std::size_t draws;  // the backdrop's included
    } cases[] = {
        {"at full opacity", 255, false, false, 3},
        {"faded a little", 254, false, false, 2},
        {"through a program of its own", 255, true, false, 2},
        {"through a program whose state keeps opaque texels opaque", 255, true, true, 3},
    };
    engine::Image blended;
    for (const auto& c : cases) {
        engine::Sprite* s = frameSprite();
        s->setOpacity(c.opacity);
        if (c.ownProgram) {
            s->setProgramState(engine::ProgramState::create(level.get()));
            s->programState()->setFloat("u_level", 1);
            s->programState()->setKeepsOpaqueTexelsOpaque(c.keepsOpaque);
        }
        const engine::Image shot = draw(s);
        EXPECT_EQ(renderer().drawCalls(), c.draws) << c.what;
        EXPECT_NEAR(renderer().pixelsShaded(), kBackdrop + kTrimmed - kClearCells, 0.5) << c.what;
        // The same program blended and unblended: not a byte apart.
        if (c.ownProgram && !c.keepsOpaque) blended = shot;
        if (c.keepsOpaque) {
            EXPECT_EQ(shot.pixels, blended.pixels) << c.what;
        }
    }
}

TEST_F(PiecesTest, AFewOpaqueTexelsStayInTheBlendedDraw) {
    // The frame's rim alone, opaque: 16 texels wide, too few whole opaque cells for a draw.
    engine::Image rim = solidImage(kPicture, kPicture, {0, 0, 0, 0});
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = &rim.pixels[(static_cast<std::size_t>(y) * kPicture + x) * 4];
            p[0] = p[3] = 255;
        }
    engine::Sprite* s = engine::Sprite::createWithTexture(engine::Texture::create(std::move(rim)));
    s->setAnchor({0, 0});
    s->setPosition(32, 32);
    draw(s);
    EXPECT_EQ(renderer().drawCalls(), 2u);
}

TEST_F(PiecesTest, WhatAddsNothingIsNotDrawn) {
    engine::Sprite* invisible = frameSprite();
    invisible->setOpacity(0);
    draw(invisible);
    EXPECT_EQ(renderer().drawCalls(), 1u) << "the backdrop alone";
    EXPECT_NEAR(renderer().pixelsShaded(), kBackdrop, 0.5);

    engine::Sprite* empty = engine::Sprite::createWithTexture(
        engine::Texture::create(solidImage(20, 20, {0, 0, 0, 0})));
    empty->setScale(1.3f);  // drawn whole, and still nothing
    draw(empty);
    EXPECT_EQ(renderer().drawCalls(), 1u);
}

}  // namespace
