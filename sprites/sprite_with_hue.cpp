// The hue sprite: shared shader program, one program state per sprite, matrix on the CPU.
#include "sprites/sprite_with_hue.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core/log.h"
#include "engine/render/program_state.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_program_cache.h"
#include "engine/scene/sprite_frame.h"
#include "sprites/hue_matrix.h"
#include "sprites/hue_shader.h"

namespace {
// Draws a sprite through a hue-rotation program that is built once, cached under this key and
// shared, while each sprite keeps its own program state. The creators go through makeZeroed into
// an initialiser, and the texture overloads funnel into the one with three arguments, which resets
// the hue and then attaches the shader. From then on setHue rebuilds the matrix alone, while
// updateColor rebuilds both matrix and alpha, since both depend on the opacity. The matrix stays
// in _mat and is uploaded by a callback that reads it when called.
constexpr const char* kHueProgramKey = "hue_program";
}

SpriteWithHue::SpriteWithHue() = default;
SpriteWithHue::~SpriteWithHue() = default;

// Every creator starts from zeroed memory, so the hue and the matrix begin at zero even before
// the initialisation sets them.
template <class Init>
SpriteWithHue* SpriteWithHue::makeZeroed(Init&& init) {
    // The nothrow form reports a failed allocation as null, so creators return null instead of
    // throwing.
    void* memory = ::operator new(sizeof(SpriteWithHue), std::nothrow);
    if (!memory) return nullptr;
    std::memset(memory, 0, sizeof(SpriteWithHue));
    auto* sprite = new (memory) SpriteWithHue();
    if (!init(sprite)) {
        // A failed initialisation gives up the creation reference here; a successful one hands it
        // to autorelease below, so the caller does not own the result.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SpriteWithHue* SpriteWithHue::create(const std::string& filename) {
    return makeZeroed([&](SpriteWithHue* s) { return s->initWithFile(filename); });
}

SpriteWithHue* SpriteWithHue::create(const std::string& filename, engine::Rect rect) {
    return makeZeroed([&](SpriteWithHue* s) { return s->initWithFile(filename, rect); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture* texture) {
    return makeZeroed([&](SpriteWithHue* s) { return s->initWithTexture(texture); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture* texture, engine::Rect rect,
                                                bool rotated) {
    return makeZeroed([&](SpriteWithHue* s) { return s->initWithTexture(texture, rect, rotated); });
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame* spriteFrame) {
    if (!spriteFrame) return nullptr;
    return makeZeroed([&](SpriteWithHue* s) { return s->initWithSpriteFrame(spriteFrame); });
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrameName(const std::string& spriteFrameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().find(spriteFrameName);
    if (!frame) {
        // snprintf cuts an overlong name to fit: the fixed text takes 25 characters, which leaves
        // 230 for the name before the terminator.
        char message[256];
        std::snprintf(message, sizeof message, "Invalid spriteFrameName: %s",
                      spriteFrameName.c_str());
        engine::reportAssert(message, __func__, __LINE__);
    }
    return createWithSpriteFrame(frame);
}

bool SpriteWithHue::initWithTexture(engine::Texture* texture) {
    if (!texture) {
        engine::reportAssert("Invalid texture for sprite", __func__, __LINE__);
        return false;
    }
    engine::Rect rect(engine::Vec2(0, 0), texture->contentSize());
    return initWithTexture(texture, rect);
}

bool SpriteWithHue::initWithTexture(engine::Texture* texture, engine::Rect rect) {
    return initWithTexture(texture, rect, false);
}

bool SpriteWithHue::initWithTexture(engine::Texture* texture, engine::Rect rect, bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    // The hue must be set before initShader, which computes the first matrix from it. Initialising
    // a sprite again therefore also puts its hue back to zero.
    setupDefaultSettings();
    initShader();
    return true;
}

bool SpriteWithHue::initWithSpriteFrame(engine::SpriteFrame* spriteFrame) {
    if (!spriteFrame) {
        engine::reportAssert("", __func__, __LINE__);
        return false;
    }
    const bool ok = initWithTexture(spriteFrame->texture(), spriteFrame->rect());
    setSpriteFrame(spriteFrame);
    return ok;
}

const char* SpriteWithHue::shaderBody() const {
    return colorRotationShaderBody();
}

void SpriteWithHue::setupDefaultSettings() {
    _hue = 0.0f;
}

void SpriteWithHue::initShader() {
    auto& cache = engine::ShaderProgramCache::instance();
    engine::ShaderProgram* program = cache.find(kHueProgramKey);
    // Only the first hue sprite to miss the cache builds the program; later ones find it under the
    // key and never ask for the shader source.
    if (!program) {
        program = engine::ShaderProgram::create(engine::standardSpriteVertexShader(), shaderBody());
        cache.add(kHueProgramKey, program);
    }
    engine::ProgramState* state = engine::ProgramState::create(program);
    // One texel a pixel, at the sprite's own texture coordinate.
    state->setSamplesOnlyItsTexCoord(true);
    setProgramState(state);
    // Must follow setProgramState: without a state, updateColorMatrix and updateAlpha set no
    // uniforms.
    updateColor();
}

void SpriteWithHue::setHue(float hue) {
    _hue = hue;
    updateColorMatrix();
}

float SpriteWithHue::getHue() const {
    return _hue;
}

float SpriteWithHue::getAlpha() const {
    return displayedOpacity() / 255.0f;
}

void SpriteWithHue::updateColor() {
    Sprite::updateColor();
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::updateColorMatrix() {
    // The matrix is rebuilt from the hue on every call, because premultiplyAlpha scales in place.
    // Without the rebuild, two updates at half opacity would leave a quarter.
    hueMatrix(_mat, _hue);
    premultiplyAlpha(_mat, getAlpha());
    if (engine::ProgramState* state = programState()) {
        // The callback captures this and reads _mat when it runs, so it must not be called after
        // the sprite is gone.
        state->setUniformCallback("u_hue", [this](engine::ShaderProgram* program, int location) {
            hueUniformCallback(program, location);
        });
    }
}

void SpriteWithHue::updateAlpha() {
    engine::ProgramState* state = programState();
    if (!state) return;
    state->setFloat("u_alpha", getAlpha());
    // The shader gives a texel's alpha times u_alpha: at full opacity, opaque stays opaque.
    state->setKeepsOpaqueTexelsOpaque(getAlpha() == 1.0f);
}

void SpriteWithHue::hueUniformCallback(engine::ShaderProgram* /*program*/, int location) {
    // OpenGL ES 2.0 accepts only GL_FALSE for the transpose argument and reads the values column
    // by column. Each row of _mat thus becomes a column of u_hue: output red is _mat[0][0] * r +
    // _mat[1][0] * g + _mat[2][0] * b.
    glUniformMatrix3fv(location, 1, GL_FALSE, &_mat[0][0]);
}
