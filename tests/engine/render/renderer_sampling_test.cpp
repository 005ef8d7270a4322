// Pictures whose texels land one to one on pixels are sampled nearest, all others filtered, and
// neither way changes a pixel.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Color4B;
using namespace render_test;

// 8 × 8 texels, each of its own colour, so a sample between two of them shows.
engine::Image stripedImage() {
    engine::Image image = solidImage(8, 8, kBlack);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* texel = &image.pixels[(y * 8 + x) * 4];
            // Steps of 32 keep neighbours clearly apart, and the largest, 7 * 32 = 224, still fits
            // a byte, so no channel wraps round.
            texel[0] = static_cast<std::uint8_t>(x * 32);
            texel[1] = static_cast<std::uint8_t>(y * 32);
            texel[2] = static_cast<std::uint8_t>(255 - x * 32);
        }
    }
    return image;
}

// Asks GL for the filter instead of the renderer. The filter is stored in the texture object, so
// it can still be read after the frame has ended. The texture stays bound on the active unit
// afterwards.
GLint filterOf(const engine::Texture& texture) {
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    return filter;
}

// Every sprite of a test is made from the one texture_, so the filter read back is the one its
// latest draw left there.
class SamplingTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        texture_ = engine::Texture::create(stripedImage());
        levelProgram_ =
            engine::ShaderProgram::create(engine::standardSpriteVertexShader(), kLevelShader);
    }
    engine::Sprite* sprite(float x, float y) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture_.get());
        s->setPosition(x, y);
        return s;
    }
    // The root is visited under the identity transform, so a position given to a parentless sprite
    // is already its place in the frame.
    engine::Image drawFrame(engine::Node* root) {
        renderer().beginFrame();
        root->visit(renderer(), engine::AffineTransform::identity());
        renderer().endFrame();
        return frame();
    }
    engine::RefPtr<engine::Texture> texture_;
    engine::RefPtr<engine::ShaderProgram> levelProgram_;
};

TEST_F(SamplingTest, OnlyTexelsLandingOneToOneOnPixelsAreSampledNearest) {
    // Both Own programs are the same levelProgram_. They differ only in what the program state
    // declares about its sampling.
    enum class Program { Standard, OwnUnsaid, OwnSaysOneTexel };
    struct Case {
        const char* what;
        float x, y, scaleX, rotation;
        Program program;
        bool nearest;
    };
    // The picture is 8 wide and centred, so at x = 20 it runs from 16 to 24 and each texel fills
    // one pixel. At 20.5 it runs from 16.5 to 24.5, and pixel centres fall on the borders between
    // texels. Mirroring only reverses the order of the texels, while a scale of 1.5 spreads 8 of
    // them over 12 pixels. A quarter turn counts as filtered although the square still covers
    // whole pixels.
    const Case cases[] = {
        {"on whole pixels", 20, 20, 1, 0, Program::Standard, true},
        {"mirrored on whole pixels", 20, 20, -1, 0, Program::Standard, true},
        {"half a pixel off", 20.5f, 20, 1, 0, Program::Standard, false},
        {"scaled", 20, 20, 1.5f, 0, Program::Standard, false},
        {"turned a quarter", 20, 20, 1, 90, Program::Standard, false},
        {"a program that may sample elsewhere", 20, 20, 1, 0, Program::OwnUnsaid, false},
        {"a program that says it samples one texel", 20, 20, 1, 0, Program::OwnSaysOneTexel, true},
    };
    for (const Case& c : cases) {
        engine::Sprite* s = sprite(c.x, c.y);
        s->setScaleX(c.scaleX);
        s->setRotation(c.rotation);
        if (c.program != Program::Standard) {
            engine::ProgramState* state = engine::ProgramState::create(levelProgram_.get());
            state->setFloat("u_level", 1.0f);
            state->setSamplesOnlyItsTexCoord(c.program == Program::OwnSaysOneTexel);
            s->setProgramState(state);
        }
        drawFrame(s);
        // The cases share a texture and the expected filter changes both ways along the list, so a
        // setting left over from the case before would fail here.
        EXPECT_EQ(filterOf(*texture_), c.nearest ? GL_NEAREST : GL_LINEAR) << c.what;
    }
}

TEST_F(SamplingTest, APictureOnWholePixelsShowsItsTexelsExactly) {
    // Centred on a whole pixel, the 8 × 8 picture covers pixels 16..23 (design y up, so its top
    // row is the highest).
    engine::Image shot = drawFrame(sprite(20, 20));
    engine::Image picture = stripedImage();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t* texel = &picture.pixels[(y * 8 + x) * 4];
            // Row 0 of the picture is its top and lands on pixel row 23, row 7 on row 16. The
            // comparison allows no tolerance, since a nearest sample must return the texel itself.
            EXPECT_EQ(at(shot, 16 + x, 23 - y), (Color4B{texel[0], texel[1], texel[2], 255}))
                << "texel " << x << ", " << y;
        }
    }
}

TEST_F(SamplingTest, AScaledSpriteNextToOneOnPixelsIsStillFiltered) {
    // The same picture twice in a row: on whole pixels, then enlarged. Sampled alike, the two
    // could share a draw; the enlarged one must come out as it does alone.
    engine::Sprite* enlarged = sprite(44, 40);
    enlarged->setScale(2.5f);
    // The software driver draws a test's first frame on its general path, whose filtering rounds
    // a level apart from its rectangle path's: both frames compared here come after that one.
    drawFrame(enlarged);
    const engine::Image alone = drawFrame(enlarged);
    engine::Node* row = engine::Node::create();
    row->addChild(sprite(12, 12));
    engine::Sprite* again = sprite(44, 40);
    again->setScale(2.5f);
    row->addChild(again);
    const engine::Image together = drawFrame(row);
    EXPECT_EQ(renderer().drawCalls(), 2u);
    for (int y = 31; y < 50; y += 3) {
        for (int x = 35; x < 54; x += 3)
            EXPECT_EQ(at(together, x, y), at(alone, x, y)) << x << ", " << y;
    }
}

}  // namespace
