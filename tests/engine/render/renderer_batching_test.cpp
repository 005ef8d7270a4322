// The renderer's flush: neighbouring quads that draw alike share a draw, opaque pictures go
// without blending, quads off their destination are left out, and no pixel changes for any of it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/program_state.h"
#include "engine/render/quad_coverage.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::Color4B;
using engine::Quad;
using engine::Rect;
using engine::Vec2;
using namespace render_test;

// An opaque picture, as the decoder reports one.
engine::Image opaqueImage(Color4B colour) {
    engine::Image image = solidImage(8, 8, colour);
    image.opaque = true;
    return image;
}

class BatchingTest : public GlTest {
  protected:
    engine::Sprite* sprite(engine::Texture* texture, Vec2 at, float side = 16) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture);
        s->setPosition(at);
        s->setScale(side / texture->contentSize().width);
        return s;
    }
    // Draws the node as a frame does and leaves the frame's figures in the renderer.
    void drawFrame(engine::Node* root) {
        renderer().beginFrame();
        root->visit(renderer(), engine::AffineTransform::identity());
        renderer().endFrame();
    }
};

// One sprite of the row below: which picture, and what sets it apart from its neighbours.
struct Piece {
    char picture;           // 'a' or 'b': two translucent pictures; 'o': an opaque one
    float level = -1;       // >= 0: drawn through a program of its own with this u_level
    bool callback = false;  // a uniform callback, which belongs to its own node's draw
    bool offScreen = false;
    std::uint8_t opacity = 255;
};

struct RowCase {
    const char* what;
    std::vector<Piece> row;
    std::size_t draws;
};

TEST_F(BatchingTest, NeighboursThatDrawAlikeShareADrawAndNothingElseDoes) {
    const RowCase cases[] = {
        {"four sprites of one picture", {{'a'}, {'a'}, {'a'}, {'a'}}, 1},
        {"two pictures taking turns", {{'a'}, {'b'}, {'a'}, {'b'}}, 4},
        {"a run broken by another picture", {{'a'}, {'a'}, {'b'}, {'a'}, {'a'}}, 3},
        {"a uniform callback in a run", {{'a'}, {'a', -1, true}, {'a'}}, 3},
        {"equal uniform values", {{'a', 0.5f}, {'a', 0.5f}}, 1},
        {"different uniform values", {{'a', 0.5f}, {'a', 0.25f}}, 2},
        {"an opaque picture, then the same at half opacity",
         {{'o'}, {'o', -1, false, false, 128}},
         2},
        {"sprites off the screen", {{'a', -1, false, true}, {'b', -1, false, true}}, 0},
        {"one off the screen between two alike", {{'a'}, {'b', -1, false, true}, {'a'}}, 1},
    };
    engine::RefPtr<engine::Texture> a = engine::Texture::create(solidImage(8, 8, {0, 0, 128, 128}));
    engine::RefPtr<engine::Texture> b = engine::Texture::create(solidImage(8, 8, {128, 0, 0, 128}));
    engine::RefPtr<engine::Texture> o = engine::Texture::create(opaqueImage(kGreen));
    engine::RefPtr<engine::ShaderProgram> levelProgram =
        engine::ShaderProgram::create(engine::standardSpriteVertexShader(), kLevelShader);
    for (const RowCase& c : cases) {
        engine::Node* root = engine::Node::create();
        int x = 8;
        for (const Piece& piece : c.row) {
            engine::Texture* texture = piece.picture == 'a'   ? a.get()
                                       : piece.picture == 'b' ? b.get()
                                                              : o.get();
            engine::Sprite* s = sprite(texture, {float(x), 32});
            x += 12;
            if (piece.offScreen) s->setPosition(5000, 5000);
            s->setOpacity(piece.opacity);
            if (piece.level >= 0) {
                s->setProgramState(engine::ProgramState::create(levelProgram.get()));
                s->programState()->setFloat("u_level", piece.level);
            }
            if (piece.callback) {
                s->programState()->setUniformCallback("u_unused",
                                                      [](engine::ShaderProgram*, int) {});
            }
            root->addChild(s);
        }
        drawFrame(root);
        EXPECT_EQ(renderer().drawCalls(), c.draws) << c.what;
    }
}

TEST_F(BatchingTest, DrawOrderHoldsWhenAPictureComesBackAfterAnother) {
    // Red, green over it, red again over the green: joining the two reds would bury one of them.
    engine::Texture* red = engine::Texture::create(solidImage(8, 8, kRed));
    engine::Texture* green = engine::Texture::create(solidImage(8, 8, kGreen));
    engine::Node* root = engine::Node::create();
    root->addChild(sprite(red, {24, 32}));
    root->addChild(sprite(green, {32, 32}));
    root->addChild(sprite(red, {40, 32}));
    drawFrame(root);
    engine::Image shot = frame();
    EXPECT_TRUE(near(at(shot, 20, 32), kRed));
    EXPECT_TRUE(near(at(shot, 28, 32), kGreen));
    EXPECT_TRUE(near(at(shot, 36, 32), kRed));
    EXPECT_EQ(renderer().drawCalls(), 3u);
}

TEST_F(BatchingTest, AnOpaquePictureCoversWhatIsBelowAndStillBlendsWhenFaded) {
    engine::Texture* blue = engine::Texture::create(opaqueImage(kBlue));
    engine::Node* root = engine::Node::create();
    root->addChild(sprite(engine::Texture::create(solidImage(8, 8, kRed)), {32, 32}, 64));
    root->addChild(sprite(blue, {16, 32}));  // covers
    engine::Sprite* faded = sprite(blue, {48, 32});
    faded->setOpacity(128);  // half over the red
    root->addChild(faded);
    // After the opaque picture, blending is back for the translucent one on top of it.
    engine::Sprite* veil = sprite(engine::Texture::create(solidImage(8, 8, kWhite)), {16, 28});
    veil->setOpacity(128);
    root->addChild(veil);
    drawFrame(root);
    engine::Image shot = frame();
    EXPECT_TRUE(near(at(shot, 16, 38), kBlue));
    EXPECT_TRUE(near(at(shot, 48, 32), {127, 0, 128, 255}, 1));
    EXPECT_TRUE(near(at(shot, 16, 30), {128, 128, 255, 255}, 1));
}

TEST_F(BatchingTest, TheFrameCountsThePixelsItsQuadsCover) {
    engine::Texture* picture = engine::Texture::create(solidImage(8, 8, kWhite));
    const struct {
        const char* what;
        Vec2 at;
        double pixels;
        std::size_t draws;
    } cases[] = {
        {"inside", {32, 32}, 256, 1},
        {"half past the right edge", {64, 32}, 128, 1},
        {"a corner in view", {0, 0}, 64, 1},
        {"wholly outside", {100, 32}, 0, 0},
    };
    for (const auto& c : cases) {
        drawFrame(sprite(picture, c.at));
        EXPECT_NEAR(renderer().pixelsShaded(), c.pixels, 0.01) << c.what;
        EXPECT_EQ(renderer().drawCalls(), c.draws) << c.what;
    }
}

// A square of `side` design units centred on `centre`, turned by `degrees`.
Quad square(Vec2 centre, float side, float degrees) {
    const engine::AffineTransform turn = engine::AffineTransform::rotationDegrees(degrees).then(
        engine::AffineTransform::translation(centre.x, centre.y));
    const float h = side / 2;
    const Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
    Quad quad;
    for (int i = 0; i < 4; ++i) quad.corners[i].position = turn.apply(corners[i]);
    return quad;
}

TEST(QuadCoverage, IsTheAreaOfTheQuadInsideItsDestinationInPixels) {
    const Rect screen(0, 0, 64, 64);
    const struct {
        const char* what;
        Quad quad;
        Rect area;
        double pixels;
    } cases[] = {
        {"inside", square({32, 32}, 10, 0), screen, 100},
        {"the whole destination, its corners on the edges", square({32, 32}, 64, 0), screen, 4096},
        {"turned a quarter of a right angle", square({32, 32}, 10, 22.5f), screen, 100},
        {"straddling the left edge", square({0, 32}, 10, 0), screen, 50},
        {"turned over the corner", square({0, 0}, 10, 45), screen, 25},
        {"outside", square({80, 32}, 10, 0), screen, 0},
        {"no area", square({32, 32}, 0, 0), screen, 0},
        // A target showing 32 x 32 design units over its 64 x 64 pixels doubles each side.
        {"in a magnifying target", square({16, 16}, 10, 0), Rect(0, 0, 32, 32), 400},
        {"in a target elsewhere in the world", square({32, 32}, 10, 0), Rect(100, 100, 64, 64), 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(engine::coveredPixels(c.quad, c.area, 64, 64), c.pixels, 0.01) << c.what;
    }
}

}  // namespace
