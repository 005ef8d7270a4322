// Sprites draw only the visible part of a mostly transparent picture, and look the same for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/sprite.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Rect;
using namespace render_test;

// A 20 x 16 canvas, transparent but for a 4 x 3 patch whose left half is red, right half blue,
// set 6 texels in from the left and 5 down from the top.
engine::Image canvasWithPatch() {
    engine::Image image = solidImage(20, 16, {0, 0, 0, 0});
    for (int y = 5; y < 8; ++y)
        for (int x = 6; x < 10; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * 20 + x) * 4];
            p[0] = x < 8 ? 255 : 0, p[1] = 0, p[2] = x < 8 ? 0 : 255, p[3] = 255;
        }
    return image;
}

TEST(VisibleBounds, CoverEveryTexelThatIsNotZero) {
    engine::Runtime runtime;
    engine::RefPtr<engine::Texture> patch = engine::Texture::create(canvasWithPatch());
    EXPECT_EQ(patch->visibleBounds(), Rect(6, 5, 4, 3));

    engine::RefPtr<engine::Texture> clear = engine::Texture::create(solidImage(5, 5, {0, 0, 0, 0}));
    EXPECT_EQ(clear->visibleBounds().size, engine::Size());

    // A glow with colour but no alpha still adds light, so it counts as visible.
    engine::Image glow = solidImage(5, 5, {0, 0, 0, 0});
    glow.pixels[(2 * 5 + 3) * 4 + 1] = 40;
    engine::RefPtr<engine::Texture> glowing = engine::Texture::create(std::move(glow));
    EXPECT_EQ(glowing->visibleBounds(), Rect(3, 2, 1, 1));
}

TEST(VisibleBounds, LeaveTheSpritesSizeAndTouchAreaAlone) {
    engine::Runtime runtime;
    engine::RefPtr<engine::Sprite> sprite =
        engine::Sprite::createWithTexture(engine::Texture::create(canvasWithPatch()));
    sprite->setPosition(30, 30);
    EXPECT_EQ(sprite->contentSize(), engine::Size(20, 16));
    EXPECT_EQ(sprite->boundsInParent(), Rect(20, 22, 20, 16));
    // The quad is the patch and one texel round it: x 5..11, and from the bottom y 7..12.
    const engine::Quad& q = sprite->quad();
    EXPECT_EQ(q.corners[0].position, engine::Vec2(5, 7));
    EXPECT_EQ(q.corners[3].position, engine::Vec2(11, 12));
}

class VisibleBoundsDrawing : public GlTest {};

TEST_F(VisibleBoundsDrawing, DrawTheSamePixelsAsTheWholeQuad) {
    engine::RefPtr<engine::Texture> texture = engine::Texture::create(canvasWithPatch());
    for (float turn : {0.0f, 30.0f, 90.0f}) {
        for (float scale : {1.0f, 2.5f, 0.6f}) {
            SCOPED_TRACE(::testing::Message() << "turn " << turn << " scale " << scale);
            engine::RefPtr<engine::Sprite> sprite =
                engine::Sprite::createWithTexture(texture.get());
            sprite->setPosition(31.3f, 29.7f);
            sprite->setRotation(turn);
            sprite->setScale(scale, scale * 1.2f);

            renderer().beginFrame();
            sprite->visit(renderer(), engine::AffineTransform::identity());
            const engine::Image trimmed = frame();

            // The same picture through a quad over the whole canvas, as drawn before trimming.
            const engine::AffineTransform toWorld = sprite->toWorldTransform();
            engine::Quad whole = sprite->quad();
            const engine::Vec2 corners[4] = {{0, 0}, {20, 0}, {0, 16}, {20, 16}};
            const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
            for (int i = 0; i < 4; ++i) {
                whole.corners[i].position = toWorld.apply(corners[i]);
                whole.corners[i].u = uv[i][0];
                whole.corners[i].v = uv[i][1];
            }
            renderer().beginFrame();
            renderer().drawQuad(texture.get(), sprite->programState(), whole);
            const engine::Image reference = frame();

            ASSERT_EQ(trimmed.pixels.size(), reference.pixels.size());
            int worst = 0, lit = 0;
            for (std::size_t i = 0; i < trimmed.pixels.size(); ++i) {
                worst =
                    std::max(worst, std::abs(int(trimmed.pixels[i]) - int(reference.pixels[i])));
                if (i % 4 != 3 && reference.pixels[i] > 0) ++lit;
            }
            EXPECT_LE(worst, 1);
            EXPECT_GT(lit, 0) << "the patch must be on screen for the comparison to mean anything";
        }
    }
}

}  // namespace
