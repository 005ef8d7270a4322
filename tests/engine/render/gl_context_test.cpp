// Textures and programs made without a context, or in one that has gone, draw in the next one.
#include "engine/render/gl_context.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/program_state.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_system.h"
#include "tests/support/render_test_support.h"

namespace {

using namespace render_test;

engine::Color4B drawCentre(engine::HeadlessGl& gl, engine::Sprite* sprite) {
    gl.renderer().beginFrame();
    sprite->visit(gl.renderer(), engine::AffineTransform::identity());
    gl.renderer().endFrame();
    return at(gl.capture(), 32, 32);
}

TEST(GlContextChange, ASpriteMadeWithoutGlOrInAnEarlierContextDrawsInTheNextOne) {
    engine::Runtime runtime;
    // Made before any context: the picture waits in memory, the program as source.
    engine::RefPtr<engine::Sprite> sprite =
        engine::Sprite::createWithTexture(engine::Texture::create(solidImage(64, 64, kGreen)));
    sprite->setPosition(32, 32);
    for (int run = 0; run < 2; ++run) {
        auto gl = engine::HeadlessGl::create(64, 64);
        ASSERT_TRUE(gl);
        EXPECT_TRUE(near(drawCentre(*gl, sprite.get()), kGreen)) << "context " << run;
    }
}

// The pixels live once: in GL while a context has them, otherwise in the file they came from.
TEST(GlContextChange, APictureFromAFileLetsItsCopyGoAndReadsTheFileAgainForANewContext) {
    engine::Runtime runtime;
    TempDir assets;
    engine::FileSystem::instance().setAssetRoot(assets.path());
    writeSolidPng(assets.file("green.png"), 64, 64, kGreen);
    engine::RefPtr<engine::Sprite> sprite;
    {
        auto gl = engine::HeadlessGl::create(64, 64);
        ASSERT_TRUE(gl);
        sprite = engine::Sprite::create("green.png");
        ASSERT_TRUE(sprite);
        sprite->setPosition(32, 32);
        EXPECT_TRUE(sprite->texture()->image().pixels.empty());
        EXPECT_TRUE(near(drawCentre(*gl, sprite.get()), kGreen));
    }
    {
        auto gl = engine::HeadlessGl::create(64, 64);
        ASSERT_TRUE(gl);
        EXPECT_TRUE(near(drawCentre(*gl, sprite.get()), kGreen)) << "read again";
    }
    std::filesystem::remove(assets.file("green.png"));
    {
        auto gl = engine::HeadlessGl::create(64, 64);
        ASSERT_TRUE(gl);
        LogCapture log;
        EXPECT_TRUE(near(drawCentre(*gl, sprite.get()), kBlack)) << "the file is gone";
        drawCentre(*gl, sprite.get());
        EXPECT_EQ(log.countContaining("green.png"), 1u);  // once, however often it is drawn
        sprite = nullptr;
        engine::TextureCache::instance().clear();
    }
    engine::FileSystem::instance().setAssetRoot({});
}

// What a browser's context is like when it comes back: the same context and renderer, with none
// of the objects made in it before. Everything but the screen the headless context plays is
// deleted, so a stale name draws nothing.
void forgetEveryObjectButTheScreen() {
    GLint screenBuffer = 0, screenTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenBuffer);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &screenTexture);
    for (GLuint name = 1; name < 512; ++name) {
        if (glIsTexture(name) && name != static_cast<GLuint>(screenTexture))
            glDeleteTextures(1, &name);
        if (glIsBuffer(name)) glDeleteBuffers(1, &name);
        if (glIsProgram(name)) glDeleteProgram(name);
        if (glIsFramebuffer(name) && name != static_cast<GLuint>(screenBuffer))
            glDeleteFramebuffers(1, &name);
    }
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture from a file, one made in code drawn through a program of its own with a uniform, and
// a render target: all of them drawn again by the same renderer once the context is given back.
TEST(GlContextChange, TheSameRendererDrawsAsBeforeOnceItsLostContextIsGivenBack) {
    engine::Runtime runtime;
    TempDir assets;
    engine::FileSystem::instance().setAssetRoot(assets.path());
    writeSolidPng(assets.file("green.png"), 32, 64, kGreen);
    {
        auto gl = engine::HeadlessGl::create(64, 64);
        ASSERT_TRUE(gl);
        engine::RefPtr<engine::Node> scene = engine::Node::create();
        engine::Sprite* fromFile = engine::Sprite::create("green.png");
        ASSERT_TRUE(fromFile);
        fromFile->setPosition(16, 32);
        scene->addChild(fromFile);
        engine::Sprite* madeInCode =
            engine::Sprite::createWithTexture(engine::Texture::create(solidImage(32, 64, kWhite)));
        madeInCode->setPosition(48, 32);
        auto* state = engine::ProgramState::create(
            engine::ShaderProgram::create(engine::standardSpriteVertexShader(), kLevelShader));
        state->setFloat("u_level", 0.0f);  // white without its red
        madeInCode->setProgramState(state);
        scene->addChild(madeInCode);
        engine::RefPtr<engine::RenderTarget> target = engine::RenderTarget::create(64, 64);
        ASSERT_TRUE(target);

        auto draw = [&] {
            gl->renderer().beginFrame();
            scene->visit(gl->renderer(), engine::AffineTransform::identity());
            gl->renderer().endFrame();
            return gl->capture();
        };
        auto drawOffScreen = [&] {
            target->begin();
            target->visit(scene.get());
            target->end();
            return target->readImage();
        };
        const engine::Color4B cyan{0, 255, 255, 255};
        auto expectBothHalves = [&](const engine::Image& picture, const char* what) {
            ASSERT_FALSE(picture.empty()) << what;
            EXPECT_TRUE(near(at(picture, 16, 32), kGreen)) << what;
            EXPECT_TRUE(near(at(picture, 48, 32), cyan)) << what;
        };
        expectBothHalves(draw(), "before");
        expectBothHalves(drawOffScreen(), "off screen, before");

        engine::glContextLost();
        EXPECT_FALSE(engine::glContextCurrent());
        draw();  // while it is away a frame only empties the queue
        EXPECT_EQ(gl->renderer().queued(), 0u);
        EXPECT_TRUE(drawOffScreen().empty());

        forgetEveryObjectButTheScreen();
        engine::glContextMadeCurrent();
        expectBothHalves(draw(), "given back");
        expectBothHalves(drawOffScreen(), "off screen, given back");
        scene = nullptr;
        target = nullptr;
        engine::TextureCache::instance().clear();
        engine::ShaderProgramCache::instance().clear();
    }
    engine::FileSystem::instance().setAssetRoot({});
}

}  // namespace
