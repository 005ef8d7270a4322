// Textures and programs made without a context, or in one that has gone, draw in the next one.
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"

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

}  // namespace
