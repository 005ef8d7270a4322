// Sprites: a textured quad put into world space on the CPU and queued on the renderer.
#include "engine/scene/sprite.h"

#include <algorithm>
#include <new>

#include "engine/core/log.h"
#include "engine/render/program_state.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// Allocates, runs the chosen initialisation, and hands the sprite to the pool; null on failure.
template <class Init>
Sprite* make(Init&& init) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (!sprite) return nullptr;
    if (!init(sprite)) {
        // A failed sprite never reaches the pool, so its creation reference has to be dropped
        // here.
        sprite->release();
        return nullptr;
    }
    // From here the pool owns the creation reference; a caller that wants to keep the sprite must
    // retain it or add it to a parent before the pool drains.
    sprite->autorelease();
    return sprite;
}

Rect wholeTexture(const Texture* texture) {
    return Rect({0, 0}, texture->contentSize());
}

}  // namespace

Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, Rect rect) {
    return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect, bool rotated) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::initWithFile(const std::string& file) {
    if (file.empty()) return false;
    Texture* texture = TextureCache::instance().load(file);
    if (!texture) return false;
    // Set before the shared initialisation, which leaves `file_` alone, so file() returns the name
    // as the caller wrote it.
    file_ = file;
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& file, Rect rect) {
    if (file.empty()) return false;
    Texture* texture = TextureCache::instance().load(file);
    if (!texture) return false;
    file_ = file;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) {
        ENGINE_WARN("sprite asked to show no texture");
        return false;
    }
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture* texture, Rect rect) {
    return initWithTexture(texture, rect, false);
}

// The other initialisations end here. Node::init() comes first, then the texture, since
// setTextureRect() computes coordinates from it.
bool Sprite::initWithTexture(Texture* texture, Rect rect, bool rotated) {
    if (!texture) {
        ENGINE_WARN("sprite asked to show no texture");
        return false;
    }
    if (!Node::init()) return false;
    texture_ = texture;
    // A program state that is already installed is kept, which lets a subclass set its own before
    // calling this.
    if (!programState()) {
        setProgramState(ProgramState::create(ShaderProgramCache::instance().standardSprite()));
    }
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    bool ok = initWithTexture(frame->texture(), frame->rect(), frame->rotated());
    frame_ = frame;
    return ok;
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::instance().load(file);
    if (!texture) return;  // the cache has said why; the old picture stays
    file_ = file;
    // The sprite no longer shows a frame's piece, so spriteFrame() must stop returning the old
    // one.
    frame_ = nullptr;
    texture_ = texture;
    // The default `rotated` of false also clears the turn left by an earlier rotated piece.
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) return;
    // With no name of its own, file() falls back to the texture's name instead of the previous
    // picture's.
    file_.clear();
    frame_ = nullptr;
    texture_ = texture;
    setTextureRect(wholeTexture(texture));
}

// Every change of picture ends here. The rectangle and the turn are stored first because
// updateTextureCoordinates() reads both. The content size is the upright size, even for a rotated
// piece.
void Sprite::setTextureRect(Rect rect, bool rotated) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(rect.size);
    updateTextureCoordinates();
    updateColor();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    file_.clear();
    texture_ = frame->texture();
    setTextureRect(frame->rect(), frame->rotated());
}

const std::string& Sprite::file() const {
    // file() returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    if (!file_.empty()) return file_;
    return texture_ ? texture_->file() : none;
}

void Sprite::updateTextureCoordinates() {
    float w = rect_.size.width, h = rect_.size.height;
    // Starts with the full rectangle. This stays in force for rotated pieces, which are not
    // trimmed below, and when there is no texture.
    quad_.corners[0].position = {0, 0};
    quad_.corners[1].position = {w, 0};
    quad_.corners[2].position = {0, h};
    quad_.corners[3].position = {w, h};
    if (!texture_) return;
    float tw = static_cast<float>(texture_->pixelWidth());
    float th = static_cast<float>(texture_->pixelHeight());
    // A rotated piece lies a quarter turn clockwise in the texture, so its sides swap.
    float spanX = rotated_ ? h : w, spanY = rotated_ ? w : h;
    // From here x and y are texture pixels with y growing downwards. A rotated piece shown at 30 ×
    // 10 spans 10 across and 30 down.
    float x0 = rect_.origin.x, x1 = rect_.origin.x + spanX;
    float y0 = rect_.origin.y, y1 = rect_.origin.y + spanY;
    if (!rotated_) {
        // The character's pictures are mostly transparent canvases; the quad covers only the
        // part that can colour a pixel. One texel of margin keeps what linear filtering blends
        // in at the edges, so the picture on screen is the same, only cheaper to draw.
        Rect visible = texture_->visibleBounds();
        // For a rectangle over x 0..100 and visible pixels over 20..60, the quad covers 19..61.
        // The max and min against x0 and x1 stop the margin from reaching into a neighbouring
        // picture.
        float vx0 = std::max(x0, visible.minX() - 1), vx1 = std::min(x1, visible.maxX() + 1);
        float vy0 = std::max(y0, visible.minY() - 1), vy1 = std::min(y1, visible.maxY() + 1);
        // If the rectangle holds nothing visible, the bounds cross; the quad collapses to a point
        // instead of turning inside out.
        if (vx1 <= vx0 || vy1 <= vy0) vx1 = vx0, vy1 = vy0;
        // Local y grows upwards from the rectangle's bottom edge.
        quad_.corners[0].position = {vx0 - x0, y1 - vy1};
        quad_.corners[1].position = {vx1 - x0, y1 - vy1};
        quad_.corners[2].position = {vx0 - x0, y1 - vy0};
        quad_.corners[3].position = {vx1 - x0, y1 - vy0};
        // The texture coordinates must shrink with the corners, or the whole rectangle would be
        // squeezed into the trimmed quad. The content size stays untrimmed, so layout and anchors
        // do not shift.
        x0 = vx0, x1 = vx1, y0 = vy0, y1 = vy1;
    }
    float left = x0 / tw, right = x1 / tw;
    float top = y0 / th, bottom = y1 / th;
    struct UV {
        float u, v;
    };
    // Corners: bottom-left, bottom-right, top-left, top-right of the shown picture.
    UV plain[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    // A quarter turn clockwise puts the picture's bottom-left corner at the piece's top-left in
    // the texture, and its bottom-right at the bottom-left.
    UV turned[4] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    for (int i = 0; i < 4; ++i) {
        quad_.corners[i].u = rotated_ ? turned[i].u : plain[i].u;
        quad_.corners[i].v = rotated_ ? turned[i].v : plain[i].v;
    }
}

void Sprite::updateColor() {
    Color3B c = displayedColor();
    std::uint8_t a = displayedOpacity();
    // Adding 127 rounds to the nearest value instead of down: 200 at opacity 128 gives 25727 / 255
    // = 100. Full opacity leaves a channel unchanged, and the product is computed as int, so it
    // cannot overflow eight bits.
    auto times = [a](std::uint8_t v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
    Color4B premultiplied{times(c.r), times(c.g), times(c.b), a};
    for (QuadVertex& v : quad_.corners) v.color = premultiplied;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_) return;
    // Works on a copy, so `quad_` stays in local space and the next draw does not transform it
    // twice.
    Quad world = quad_;
    for (QuadVertex& v : world.corners) v.position = toWorld.apply(v.position);
    renderer.drawQuad(texture_.get(), programState(), world);
}

}  // namespace engine
