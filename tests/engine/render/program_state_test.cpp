// Program states: uniform callbacks and values per node on a shared program, and broken shaders.
#include "engine/render/program_state.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/sprite.h"
#include "tests/support/render_test_support.h"

namespace {

using namespace render_test;

// Draws white sprites through small fragment shaders and reads the frame back, so a uniform set
// through a node's program state is judged by the colour it gives the pixels. The tests build a
// program, wrap it in one state per node, set values or callbacks on that state and then draw,
// since nothing reaches GL before the draw. The last two tests make the same calls with a shader
// that does not compile and with no GL context, where no callback may run.
constexpr const char* kTintShader = R"(precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * u_tint; }
)";

class ProgramStateTest : public GlTest {
  protected:
    // Opaque white is the neutral texel: a shader that multiplies it by a uniform leaves the
    // uniform's own value on the screen.
    engine::Sprite* whiteSprite(engine::Vec2 at, int size = 16) {
        auto* sprite = engine::Sprite::createWithTexture(
            engine::Texture::create(solidImage(size, size, kWhite)));
        sprite->setPosition(at);
        return sprite;
    }
    // Visits `root` directly with the identity transform, so its position is already its place in
    // the world and no scene is needed. Callbacks have run by the time this returns, which lets
    // the tests check their counts right after it.
    void drawFrame(engine::Node* root) {
        renderer().beginFrame();
        root->visit(renderer(), engine::AffineTransform::identity());
        renderer().endFrame();
    }
};

TEST_F(ProgramStateTest, AUniformCallbackRunsOncePerDrawOfItsNodeAndItsValueReachesThePixels) {
    auto* program =
        engine::ShaderProgram::create(engine::standardSpriteVertexShader(), kTintShader);
    engine::Sprite* sprite = whiteSprite({32, 32});
    sprite->setProgramState(engine::ProgramState::create(program));
    int calls = 0;
    // Starts at -2 because -1 already means "no such uniform"; a callback that never ran can then
    // be told from one given a missing location.
    int seenLocation = -2;
    sprite->programState()->setUniformCallback("u_tint",
                                               [&](engine::ShaderProgram* p, int location) {
                                                   ++calls;
                                                   seenLocation = location;
                                                   EXPECT_EQ(p, program);
                                                   // The callback sets the value itself. White (1, 1,
                                                   // 1, 1) times (0, 0, 1, 1) leaves pure blue.
                                                   glUniform4f(location, 0, 0, 1, 1);
                                               });
    drawFrame(sprite);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenLocation, program->uniformLocation("u_tint"));
    EXPECT_TRUE(near(at(frame(), 32, 32), kBlue));
    // Nothing is registered again before this frame, so a count of 2 shows that the callback
    // outlives a draw.
    drawFrame(sprite);
    EXPECT_EQ(calls, 2);

    // Registering again under the same name replaces the first callback.
    int replacementCalls = 0;
    sprite->programState()->setUniformCallback("u_tint", [&](engine::ShaderProgram*, int location) {
        ++replacementCalls;
        glUniform4f(location, 0, 1, 0, 1);
    });
    drawFrame(sprite);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(replacementCalls, 1);
    EXPECT_TRUE(near(at(frame(), 32, 32), kGreen));
}

TEST_F(ProgramStateTest, TwoNodesOnOneProgramDrawWithTheirOwnValues) {
    auto* program =
        engine::ShaderProgram::create(engine::standardSpriteVertexShader(), kLevelShader);
    engine::Node* root = engine::Node::create();
    engine::Sprite* full = whiteSprite({16, 32});
    engine::Sprite* quarter = whiteSprite({48, 32});
    for (engine::Sprite* s : {full, quarter}) {
        // A GL program object holds just one value per uniform. Each sprite therefore needs a
        // state of its own, whose value is set for that sprite's draw; otherwise both would show
        // whichever level was set last.
        s->setProgramState(engine::ProgramState::create(program));
        root->addChild(s);
    }
    full->programState()->setFloat("u_level", 1.0f);
    quarter->programState()->setFloat("u_level", 0.5f);
    quarter->programState()->setFloat("u_level", 0.25f);  // the latest value counts
    drawFrame(root);
    engine::Image shot = frame();
    EXPECT_TRUE(near(at(shot, 16, 32), kWhite));
    // Only red is scaled: 0.25 × 255 = 63.75, about 64. The earlier 0.5 would give about 128, far
    // outside the tolerance of 2.
    EXPECT_TRUE(near(at(shot, 48, 32), {64, 255, 255, 255}, 2));
}

TEST_F(ProgramStateTest, ABrokenShaderIsLoggedStaysAnObjectAndDrawsNothing) {
    LogCapture log;
    // The vertex shader is the standard one, so the undeclared name in the fragment shader is the
    // sole cause of failure.
    auto* broken = engine::ShaderProgram::create(engine::standardSpriteVertexShader(),
                                                 "void main() { gl_FragColor = nonsense; }");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->isLinked());
    EXPECT_EQ(broken->uniformLocation("u_texture"), -1);
    EXPECT_EQ(log.countContaining("fragment shader does not compile"), 1u);

    engine::Sprite* sprite = whiteSprite({32, 32});
    sprite->setProgramState(engine::ProgramState::create(broken));
    int calls = 0;
    sprite->programState()->setUniformCallback("u_tint",
                                               [&](engine::ShaderProgram*, int) { ++calls; });
    drawFrame(sprite);
    // The second frame gives the renderer a chance to compile again, which the log count below
    // would reveal.
    drawFrame(sprite);
    EXPECT_TRUE(near(at(frame(), 32, 32), kBlack));
    EXPECT_EQ(calls, 0);
    // Tried once in this context: the log is not flooded frame after frame.
    EXPECT_EQ(log.countContaining("does not compile"), 1u);
}

TEST(ProgramStateWithoutGl, KeepsValuesAndCallbacksUntilThereIsAContextToDrawIn) {
    engine::Runtime runtime;
    auto* program =
        engine::ShaderProgram::create(engine::standardSpriteVertexShader(), kTintShader);
    ASSERT_TRUE(program);
    // A state cannot exist without a program: null in, null out.
    EXPECT_FALSE(engine::ProgramState::create(nullptr));
    auto* state = engine::ProgramState::create(program);
    ASSERT_TRUE(state);
    int calls = 0;
    state->setUniformCallback("u_tint", [&](engine::ShaderProgram*, int) { ++calls; });
    state->apply();  // no context: nothing to bind, nothing called
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(state->program(), program);
}

}  // namespace
