// A program finds its standard inputs when it links, and again at each link in a later context.
#include "engine/render/shader_program.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/gl_context.h"
#include "engine/runtime/runtime.h"
#include "tests/support/render_test_support.h"

namespace {

using engine::ShaderProgram;
using engine::StandardAttribute;

// A vertex shader with the position only: the other inputs are not there to be found.
constexpr const char* kPositionOnly = R"(attribute vec2 a_position;
uniform mat4 u_projection;
void main() { gl_Position = u_projection * vec4(a_position, 0.0, 1.0); }
)";
// It reads no varying and no sampler, so paired with kPositionOnly it gives a program without
// texture, texture coordinates or colour.
constexpr const char* kWhite = R"(precision mediump float;
void main() { gl_FragColor = vec4(1.0); }
)";

// What GL itself says of the program now, to hold the kept numbers against.
void expectKeptAsGlSays(ShaderProgram& program) {
    // GL answers -1 for a name that is not active in the program, so an input the shaders lack
    // matches only if -1 was kept for it too. Call this after a successful use(), with the context
    // still alive, because the questions go to the current context.
    const engine::StandardLocations& kept = program.standardLocations();
    const GLuint name = program.glName();
    EXPECT_EQ(kept.projection, glGetUniformLocation(name, "u_projection"));
    EXPECT_EQ(kept.texture, glGetUniformLocation(name, "u_texture"));
    EXPECT_EQ(kept.attribute(StandardAttribute::Position), glGetAttribLocation(name, "a_position"));
    EXPECT_EQ(kept.attribute(StandardAttribute::TexCoord), glGetAttribLocation(name, "a_texCoord"));
    EXPECT_EQ(kept.attribute(StandardAttribute::Color), glGetAttribLocation(name, "a_color"));
}

struct ProgramCase {
    const char* name;
    const char* vertex;
    const char* fragment;
    // Whether each optional input should be found. Position and projection have no flag because
    // each program in the table uses both.
    bool hasTexture, hasTexCoord, hasColor;
};

const ProgramCase kPrograms[] = {
    {"sprite", engine::standardSpriteVertexShader(), engine::standardSpriteFragmentShader(), true,
     true, true},
    {"colour", engine::standardColorVertexShader(), engine::standardColorFragmentShader(), false,
     false, true},
    {"position only", kPositionOnly, kWhite, false, false, false},
};

TEST(ShaderProgramLocations, EachStandardProgramKeepsWhatItLinkedWithAndNothingElse) {
    engine::Runtime runtime;
    // The context lasts as long as `gl`, so it has to stay in scope for all the programs below.
    auto gl = engine::HeadlessGl::create(16, 16);
    ASSERT_TRUE(gl);
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<ShaderProgram> program = ShaderProgram::create(c.vertex, c.fragment);
        // The locations are read only after use() has succeeded: a program that has not linked yet
        // has -1 in them.
        ASSERT_TRUE(program->use());
        const engine::StandardLocations& kept = program->standardLocations();
        EXPECT_GE(kept.projection, 0);
        EXPECT_EQ(kept.attribute(StandardAttribute::Position), 0);  // the slot it is bound to
        // Zero is a valid location, so presence is tested with >= 0 and not by truth.
        EXPECT_EQ(kept.texture >= 0, c.hasTexture);
        EXPECT_EQ(kept.attribute(StandardAttribute::TexCoord) >= 0, c.hasTexCoord);
        EXPECT_EQ(kept.attribute(StandardAttribute::Color) >= 0, c.hasColor);
        // The flags above only tell found from missing; this compares the exact numbers.
        expectKeptAsGlSays(*program);
    }
}

TEST(ShaderProgramLocations, AProgramMadeAgainInALaterContextLooksThemUpAgain) {
    engine::Runtime runtime;
    engine::RefPtr<ShaderProgram> program = ShaderProgram::create(
        engine::standardSpriteVertexShader(), engine::standardSpriteFragmentShader());
    // Made without a context: nothing is known yet.
    EXPECT_EQ(program->standardLocations().projection, -1);
    // `gl` ends with each pass, so the second pass gives the same ShaderProgram a new context, in
    // which the GL objects of the first no longer exist. use() has to build the program again
    // there.
    for (int context = 0; context < 2; ++context) {
        SCOPED_TRACE(context);
        auto gl = engine::HeadlessGl::create(16, 16);
        ASSERT_TRUE(gl);
        ASSERT_TRUE(program->use());
        expectKeptAsGlSays(*program);
        // The comparison above would also pass if the kept number and GL's answer were both -1.
        // This makes sure that a real location was found.
        EXPECT_GE(program->standardLocations().texture, 0);
    }
}

TEST(ShaderProgramLocations, AProgramThatDoesNotLinkKeepsNone) {
    engine::Runtime runtime;
    auto gl = engine::HeadlessGl::create(16, 16);
    ASSERT_TRUE(gl);
    render_test::LogCapture log;
    // The fragment shader names an undeclared identifier, so it cannot compile. create() still
    // hands back an object, and the failure shows only at use().
    engine::RefPtr<ShaderProgram> broken =
        ShaderProgram::create(engine::standardSpriteVertexShader(), "void main() { nonsense; }");
    EXPECT_FALSE(broken->use());
    const engine::StandardLocations& kept = broken->standardLocations();
    EXPECT_EQ(kept.projection, -1);
    EXPECT_EQ(kept.texture, -1);
    // Going over the whole array covers each attribute slot without naming it, so a slot added
    // later is checked as well.
    for (int location : kept.attributes) EXPECT_EQ(location, -1);
}

}  // namespace
