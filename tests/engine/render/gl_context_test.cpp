// Textures and programs made without a context, or in one that has gone, draw in the next one.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"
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

}  // namespace
