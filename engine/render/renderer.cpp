// The renderer: queued drawing executed in order, in as few draws as the queue allows.
#include "engine/render/renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/program_state.h"
#include "engine/render/quad_buffers.h"
#include "engine/render/quad_coverage.h"
#include "engine/render/quad_pieces.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/texture.h"

namespace engine {

struct Renderer::Command {
    enum class Kind { Clear, Quad, ColorRect, PushTarget, PopTarget };
    explicit Command(Kind k) : kind(k) {}
    Kind kind;
    RefPtr<Texture> texture;
    RefPtr<ProgramState> state;
    RefPtr<Ref> owner;
    Quad quad;
    Destination destination{};
};

namespace {

Renderer* currentRenderer = nullptr;

// Column-major orthographic projection of `area` onto clip space.
void orthographic(const Rect& area, float out[16]) {
    std::memset(out, 0, sizeof(float) * 16);
    float l = area.minX(), r = area.maxX(), b = area.minY(), t = area.maxY();
    if (r == l || t == b) return;
    out[0] = 2 / (r - l);
    out[5] = 2 / (t - b);
    out[10] = -1;
    out[12] = -(r + l) / (r - l);
    out[13] = -(t + b) / (t - b);
    out[15] = 1;
}

struct AttributeArray {
    StandardAttribute slot;
    GLint size;
    GLenum type;
    GLboolean normalized;
    std::size_t offset;
};

constexpr AttributeArray kQuadAttributes[] = {
    {StandardAttribute::Position, 2, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, position)},
    {StandardAttribute::TexCoord, 2, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, u)},
    {StandardAttribute::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(QuadVertex, color)},
};

constexpr std::size_t kNoDraw = static_cast<std::size_t>(-1);

// Drawing a quad's opaque pieces apart from the rest takes a second draw, which costs about what
// blending a few thousand pixels does; below this many opaque texels they stay blended.
constexpr float kMinOpaqueTexelsApart = 8192;

bool isQuad(const Renderer::Command& c) {
    return c.kind == Renderer::Command::Kind::Quad || c.kind == Renderer::Command::Kind::ColorRect;
}

// Whether drawing `b` right after `a` can share one GL draw with it.
bool drawTogether(const Renderer::Command& a, const Renderer::Command& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == Renderer::Command::Kind::ColorRect) return true;
    return a.texture == b.texture && a.state->drawsLike(*b.state);
}

// The texels (from the top-left) the quad's texture coordinates span.
Rect texelsOf(const Quad& quad, const Texture& texture) {
    float u0 = quad.corners[0].u, u1 = u0, v0 = quad.corners[0].v, v1 = v0;
    for (const QuadVertex& corner : quad.corners) {
        u0 = std::min(u0, corner.u), u1 = std::max(u1, corner.u);
        v0 = std::min(v0, corner.v), v1 = std::max(v1, corner.v);
    }
    const float w = static_cast<float>(texture.pixelWidth());
    const float h = static_cast<float>(texture.pixelHeight());
    return Rect(u0 * w, v0 * h, (u1 - u0) * w, (v1 - v0) * h);
}

// A quad at full opacity through the standard sprite program gives every opaque texel it samples
// the texel's alpha of 1 times the vertex alpha of 1: it covers what is below whatever the
// blending. Other programs may make their own alpha, so they keep blending unless their state
// says otherwise.
bool drawsOpaqueTexelsOpaque(const Renderer::Command& c) {
    if (c.kind != Renderer::Command::Kind::Quad) return false;
    if (c.state->keepsOpaqueTexelsOpaque()) return true;
    if (c.state->program() != ShaderProgramCache::instance().standardSprite()) return false;
    for (const QuadVertex& v : c.quad.corners)
        if (v.color.a != 255) return false;
    return true;
}

// Through the standard programs, a quad whose every vertex colour is zero, or whose picture is
// zero all over, adds nothing to what is below.
bool drawsNothing(const Renderer::Command& c) {
    ShaderProgramCache& programs = ShaderProgramCache::instance();
    if (c.kind == Renderer::Command::Kind::Quad && c.state->program() != programs.standardSprite())
        return false;
    if (c.kind == Renderer::Command::Kind::Quad && c.texture->visibleBounds().size.width <= 0)
        return true;
    for (const QuadVertex& v : c.quad.corners)
        if (v.color != Color4B{0, 0, 0, 0}) return false;
    return true;
}

// Through such a program, a quad on whole pixels may be sampled nearest (see ProgramState).
bool samplesOnlyItsTexCoord(const Renderer::Command& c) {
    return c.state->samplesOnlyItsTexCoord() ||
           c.state->program() == ShaderProgramCache::instance().standardSprite();
}

bool needsBlending(const Renderer::Command& c) {
    if (!drawsOpaqueTexelsOpaque(c)) return true;
    if (c.texture->isOpaque()) return false;
    return !c.texture->cells().opaqueOver(texelsOf(c.quad, *c.texture));
}

// What a read-back takes over at a time: a few dozen rows of a screen, small enough to stay in
// the cache and to need no fresh memory of its own.
constexpr std::size_t kReadBandBytes = 192 * 1024;

}  // namespace

Renderer::Renderer() : previous_(currentRenderer) {
    currentRenderer = this;
}

Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = previous_;
}

Renderer* Renderer::current() {
    return currentRenderer;
}

std::size_t Renderer::queued() const {
    return commands_.size();
}

void Renderer::setScreen(std::uint32_t framebuffer, int pixelWidth, int pixelHeight, int originX,
                         int originY) {
    screenFramebuffer_ = framebuffer;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    originX_ = originX;
    originY_ = originY;
}

void Renderer::setDesignSize(Size designUnits) {
    designSize_ = designUnits;
}

Size Renderer::designSize() const {
    if (designSize_.width > 0 && designSize_.height > 0) return designSize_;
    return {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
}

Renderer::Destination Renderer::screenDestination() const {
    return {screenFramebuffer_,         pixelWidth_, pixelHeight_,
            Rect({0, 0}, designSize()), originX_,    originY_};
}

void Renderer::beginFrame() {
    drawCalls_ = 0;
    pixelsShaded_ = 0;
    Command c(Command::Kind::Clear);
    commands_.push_back(std::move(c));
}

void Renderer::endFrame() {
    flush();
}

void Renderer::drawQuad(Texture* texture, ProgramState* state, const Quad& quad) {
    if (!texture || !state) return;
    Command c(Command::Kind::Quad);
    c.texture = texture;
    c.state = state;
    c.quad = quad;
    commands_.push_back(std::move(c));
}

void Renderer::drawColorRect(const Rect& rect, Color4F color) {
    auto channel = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(v * 255 + 0.5f);
    };
    float a = color.a < 0 ? 0 : (color.a > 1 ? 1 : color.a);
    Color4B premultiplied{channel(color.r * a), channel(color.g * a), channel(color.b * a),
                          channel(a)};
    Command c(Command::Kind::ColorRect);
    Vec2 corners[4] = {{rect.minX(), rect.minY()},
                       {rect.maxX(), rect.minY()},
                       {rect.minX(), rect.maxY()},
                       {rect.maxX(), rect.maxY()}};
    for (int i = 0; i < 4; ++i) c.quad.corners[i] = {corners[i], 0, 0, premultiplied};
    commands_.push_back(std::move(c));
}

void Renderer::pushTarget(std::uint32_t framebuffer, int pixelWidth, int pixelHeight, Rect area,
                          Ref* owner) {
    Command c(Command::Kind::PushTarget);
    c.destination = {framebuffer, pixelWidth, pixelHeight, area};
    c.owner = owner;
    commands_.push_back(std::move(c));
}

void Renderer::popTarget() {
    commands_.emplace_back(Command::Kind::PopTarget);
}

void Renderer::bindDestination(const Destination& d) {
    glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
    glViewport(d.originX, d.originY, d.pixelWidth, d.pixelHeight);
    orthographic(d.area, projection_);
}

void Renderer::flush() {
    // Commands hold the textures and states they draw; taking the queue first lets a callback
    // queue more drawing (it waits for the next flush) without disturbing this one.
    std::vector<Command> commands;
    commands.swap(commands_);
    if (!glContextCurrent()) return;
    plan(commands);
    if (!buffers_) buffers_ = std::make_unique<QuadBuffers>();
    const bool buffered = vertices_.empty() || buffers_->bind(vertices_);
    targets_.clear();
    bindDestination(screenDestination());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // mirrored sprites (negative scale) turn their quads around
    glEnable(GL_BLEND);
    blending_ = true;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Step& step : steps_) {
        Command& c = commands[step.command];
        if (step.quads == 0) {
            execute(c);
        } else if (buffered) {
            draw(c, step);
        }
    }
    setBlending(true);
    buffers_->unbind();
    if (!targets_.empty()) {
        ENGINE_WARN("a render target was begun but not ended; drawing returns to the screen");
        targets_.clear();
        bindDestination(screenDestination());
    }
}

// Lays the queue out as steps: quads that cover nothing are dropped, quads on whole pixels are
// cut, neighbours that can share a draw are joined, and every drawn quad's corners go into one
// vertex array.
void Renderer::plan(std::vector<Command>& commands) {
    steps_.clear();
    vertices_.clear();
    cuts_.assign(commands.size(), Cut{});
    cutPieces_.clear();
    std::vector<Destination> destinations{screenDestination()};
    std::size_t open = kNoDraw;  // the step of the draw the next quad may join
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Command& c = commands[i];
        switch (c.kind) {
            case Command::Kind::Clear:
                destinations.assign(1, screenDestination());
                break;
            case Command::Kind::PushTarget:
                destinations.push_back(c.destination);
                break;
            case Command::Kind::PopTarget:
                if (destinations.size() > 1) destinations.pop_back();
                break;
            case Command::Kind::Quad:
            case Command::Kind::ColorRect: {
                const Destination& d = destinations.back();
                if (i == 0 || !isQuad(commands[i - 1])) cutRun(commands, i, d);
                const bool onPixels = cuts_[i].onPixels;
                auto add = [&](const Quad& quad, bool blended, double covered) {
                    if (covered <= 0) return;
                    if (open != kNoDraw && steps_[open].blended == blended &&
                        steps_[open].onPixels == onPixels &&
                        steps_[open].quads < QuadBuffers::kMaxQuadsPerDraw &&
                        drawTogether(commands[steps_[open].command], c)) {
                        ++steps_[open].quads;
                        steps_[open].pixels += covered;
                    } else {
                        open = steps_.size();
                        steps_.push_back({i, 1, vertices_.size(), blended, covered, onPixels});
                    }
                    vertices_.insert(vertices_.end(), quad.corners, quad.corners + 4);
                };
                const Cut& cut = cuts_[i];
                if (!cut.shown) continue;
                if (cut.pieces == 0) add(c.quad, needsBlending(c), cut.pixels);
                for (std::size_t p = cut.firstPiece; p < cut.firstPiece + cut.pieces; ++p) {
                    const Quad& piece = cutPieces_[p].quad;
                    add(piece, cutPieces_[p].blended,
                        coveredPixels(piece, d.area, d.pixelWidth, d.pixelHeight));
                }
                continue;
            }
        }
        steps_.push_back({i});
        open = kNoDraw;
    }
}

// The quads from `first` up to the next command of another kind all draw into `d`. Taken from
// the last back, each is judged shown or not, and each on whole pixels is cut into the pieces of
// its picture that can change a pixel: not its clear cells, nor cells that opaque pieces drawn
// after it cover. Its own opaque pieces then cover what lies below them.
void Renderer::cutRun(const std::vector<Command>& commands, std::size_t first,
                      const Destination& d) {
    std::size_t end = first;
    while (end < commands.size() && isQuad(commands[end])) ++end;
    std::optional<CoveredPixels> covered;
    for (std::size_t j = end; j-- > first;) {
        const Command& c = commands[j];
        Cut& cut = cuts_[j];
        cut.pixels = coveredPixels(c.quad, d.area, d.pixelWidth, d.pixelHeight);
        cut.shown = cut.pixels > 0 && !drawsNothing(c);
        if (!cut.shown || c.kind != Command::Kind::Quad) continue;
        const auto on = texelsOnPixels(c.quad, *c.texture, d.area, d.pixelWidth, d.pixelHeight);
        if (!on) continue;
        cut.onPixels = samplesOnlyItsTexCoord(c);
        const TexelCells& cells = c.texture->cells();
        std::vector<TexelCells::Piece> pieces =
            covered ? cells.pieces(on->texels,
                                   [&](const Rect& texels) {
                                       return covered->covers(pixelsOf(*on, texels, d.area));
                                   })
                    : cells.pieces(on->texels);
        const bool keepsOpaque = drawsOpaqueTexelsOpaque(c);
        float opaqueTexels = 0;
        bool mixed = false;
        for (const TexelCells::Piece& piece : pieces) {
            mixed = mixed || !piece.opaque;
            if (!piece.opaque || !keepsOpaque) continue;
            opaqueTexels += piece.texels.size.width * piece.texels.size.height;
            if (!covered) covered.emplace(d.pixelWidth, d.pixelHeight);
            covered->cover(pixelsOf(*on, piece.texels, d.area));
        }
        if (pieces.size() == 1 && pieces.front().texels == on->texels) continue;  // drawn whole
        cut.shown = !pieces.empty();
        cut.firstPiece = cutPieces_.size();
        cut.pieces = pieces.size();
        // The opaque pieces come first, unblended where the program lets them be and there are
        // enough of them to be worth a draw of their own.
        const bool apart = keepsOpaque && (!mixed || opaqueTexels >= kMinOpaqueTexelsApart);
        for (const TexelCells::Piece& piece : pieces) {
            cutPieces_.push_back(
                {pieceOf(c.quad, *on, piece.texels, *c.texture), !(piece.opaque && apart)});
        }
    }
}

void Renderer::execute(Command& c) {
    switch (c.kind) {
        case Command::Kind::Clear:
            targets_.clear();
            bindDestination(screenDestination());
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        case Command::Kind::PushTarget:
            targets_.push_back(c.destination);
            bindDestination(c.destination);
            // Off-screen pictures start transparent; saved without alpha they read as black.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        case Command::Kind::PopTarget:
            if (!targets_.empty()) targets_.pop_back();
            bindDestination(targets_.empty() ? screenDestination() : targets_.back());
            return;
        case Command::Kind::Quad:
        case Command::Kind::ColorRect:
            return;  // drawn in steps of their own
    }
}

void Renderer::setBlending(bool on) {
    if (on == blending_) return;
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    blending_ = on;
}

// The step's quads in one draw, through the first quad's texture and state: the others' states
// draw alike, so applying one applies them all.
void Renderer::draw(Command& first, const Step& step) {
    ShaderProgram* program = nullptr;
    if (first.kind == Command::Kind::Quad) {
        first.state->apply();
        program = first.state->program();
        const auto sampling =
            step.onPixels ? Texture::Sampling::Nearest : Texture::Sampling::Filtered;
        if (!program->isLinked() || !first.texture->bind(sampling)) return;
        glUniform1i(program->standardLocations().texture, 0);
    } else {
        program = ShaderProgramCache::instance().standardColor();
        if (!program->use()) return;
    }
    const StandardLocations& at = program->standardLocations();
    glUniformMatrix4fv(at.projection, 1, GL_FALSE, projection_);
    setBlending(step.blended);

    const std::size_t base = step.firstVertex * sizeof(QuadVertex);
    for (const AttributeArray& a : kQuadAttributes) {
        const int location = at.attribute(a.slot);
        if (location < 0) continue;
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        // Offsets into the bound vertex buffer.
        glVertexAttribPointer(static_cast<GLuint>(location), a.size, a.type, a.normalized,
                              sizeof(QuadVertex), reinterpret_cast<const void*>(base + a.offset));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.quads * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    pixelsShaded_ += step.pixels;
    for (int location : at.attributes) {
        if (location >= 0) glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}

Image Renderer::readScreen() {
    flush();
    if (!glContextCurrent() || pixelWidth_ <= 0 || pixelHeight_ <= 0) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    return readBoundFramebuffer(pixelWidth_, pixelHeight_, originX_, originY_);
}

Image readBoundFramebuffer(int width, int height, int x, int y) {
    if (!glContextCurrent() || width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL reads the bottom row first; pictures and files go top to bottom. The rows come over a
    // band at a time, each copied once into its place, so a read-back needs no second buffer the
    // size of the screen: that would be fresh memory, hundreds of page faults, to the first
    // photo of a process.
    const int bandRows = std::max(1, std::min(height, static_cast<int>(kReadBandBytes / row)));
    // GL writes every byte of it, so the band is not cleared first.
    std::unique_ptr<std::uint8_t[]> band(
        new (std::nothrow) std::uint8_t[row * static_cast<std::size_t>(bandRows)]);
    if (!band) return {};
    // A framebuffer kept blue first is handed over as it is when GL says so, where RGBA would
    // cost the driver a conversion of its own; the colours are put in order in the same pass.
    GLint format = 0, type = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
    const bool blueFirst = format == GL_BGRA_EXT && type == GL_UNSIGNED_BYTE;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(row * static_cast<std::size_t>(height));
    for (int first = 0; first < height; first += bandRows) {
        const int rows = std::min(bandRows, height - first);
        glReadPixels(x, y + first, width, rows, blueFirst ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE,
                     band.get());
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* from = band.get() + static_cast<std::size_t>(r) * row;
            std::uint8_t* to =
                image.pixels.data() + static_cast<std::size_t>(height - 1 - first - r) * row;
            if (blueFirst)
                swapRedAndBlue(to, from, row);
            else
                std::memcpy(to, from, row);
        }
    }
    return image;
}

}  // namespace engine
