// The draw queue: nodes queue commands while the tree is visited, flush() draws them in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace engine {

class ProgramState;
class QuadBuffers;
class Texture;

// One corner of a sprite's quad, already in world space.
struct QuadVertex {
    Vec2 position;       // design units, world space
    float u = 0, v = 0;  // texture coordinates 0..1, v = 0 at the image's top
    Color4B color;       // premultiplied by its alpha
};

// Corners in triangle-strip order: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex corners[4];
};

// A frame: beginFrame(); the scene's visit queues its drawing; endFrame() flushes. Blending is
// premultiplied (ONE, ONE_MINUS_SRC_ALPHA); the projection maps the design size (0..width,
// 0..height, y up) onto the view's pixels. The platform that owns the GL context owns the renderer
// and tells it the surface; without a current context a flush only empties the queue.
//
// A flush draws queued quads in order, but in as few draws and pixels as it can, and none of this
// changes a pixel:
// - neighbouring quads of one texture whose program states draw alike go in one draw;
// - a quad that samples only opaque texels of its picture (see TexelCells) is drawn without
//   blending when it keeps them opaque: at full opacity through the standard sprite program, or
//   through a state that says so (ProgramState::setKeepsOpaqueTexelsOpaque);
// - a quad whose texels land on whole pixels one to one is cut into pieces: its picture's clear
//   cells are left out (a texel zero in all four channels draws nothing, whatever the program)
//   and, when there are enough of them, its opaque cells go first in an unblended draw of their
//   own. Cells that opaque pieces queued after it cover (in the same destination, with no target
//   begun or ended between) are left out too. Scaled, turned or between pixels, a quad is drawn
//   whole: over a piece GL would interpolate its texture coordinates a rounding apart;
// - such a quad on whole pixels is sampled from the nearest texel, not filtered: each pixel centre
//   falls on a texel centre, where filtering weighs that texel alone, and a software driver
//   samples the nearest for a fraction of the cost. Only through the standard sprite program or a
//   state that says it samples nowhere else (ProgramState::setSamplesOnlyItsTexCoord);
// - quads that cover no pixel of their destination, and quads through the standard programs
//   whose colour or picture is zero all over, are left out.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer render targets queue into: the most recently made one still alive.
    static Renderer* current();

    // ---- the surface (set by the platform) ---------------------------------------------------
    // The framebuffer that plays the screen (0 for a window's own) and the size in pixels the
    // game is drawn at, its lower-left corner `originX`, `originY` pixels into the framebuffer (a
    // window larger than the game's shape shows it there, centred, and the rest stays black).
    void setScreen(std::uint32_t framebuffer, int pixelWidth, int pixelHeight, int originX = 0,
                   int originY = 0);
    void setDesignSize(Size designUnits);  // empty: one design unit a pixel
    Size designSize() const;
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // ---- a frame -----------------------------------------------------------------------------
    void beginFrame();  // queues: bind the screen, viewport, clear to black
    void endFrame();    // flush()

    // ---- queueing ----------------------------------------------------------------------------
    // A textured quad drawn through `state` (its program, uniform values and callbacks).
    void drawQuad(Texture* texture, ProgramState* state, const Quad& quad);
    // A flat rectangle in world design units; `color` is straight (not premultiplied) alpha.
    void drawColorRect(const Rect& rect, Color4F color);
    // Redirects the commands queued after it into an off-screen framebuffer showing `area`
    // (world design units) over its `pixelWidth` × `pixelHeight`; popTarget() returns.
    // `owner` is kept alive until the commands have run.
    void pushTarget(std::uint32_t framebuffer, int pixelWidth, int pixelHeight, Rect area,
                    Ref* owner = nullptr);
    void popTarget();

    void flush();                // executes and empties the queue
    std::size_t queued() const;  // commands waiting for the next flush

    // ---- what the frames cost (since the last beginFrame()) ---------------------------------
    std::size_t drawCalls() const { return drawCalls_; }   // GL draws issued
    double pixelsShaded() const { return pixelsShaded_; }  // pixels the drawn pieces covered

    // The game's part of the screen as it is after a flush, rows top to bottom; empty without a
    // context.
    Image readScreen();

    struct Command;

  private:
    struct Destination {
        std::uint32_t framebuffer;
        int pixelWidth, pixelHeight;
        Rect area;
        int originX = 0, originY = 0;  // pixels from the framebuffer's lower-left corner
    };
    // One step of a flush: a command of its own, or `quads` quads drawn in one go from the
    // vertex `firstVertex` on, through the texture and state of `command`.
    struct Step {
        std::size_t command;
        std::size_t quads = 0;
        std::size_t firstVertex = 0;
        bool blended = true;
        double pixels = 0;      // what its quads cover
        bool onPixels = false;  // its quads' texels land one to one on pixels: sampled nearest
    };
    // What plan() makes of one queued quad: whether it is drawn, and when cut, its pieces.
    struct Cut {
        bool shown = false;
        bool onPixels = false;                   // texels one to one on pixels, as it is drawn
        double pixels = 0;                       // what the whole quad covers
        std::size_t firstPiece = 0, pieces = 0;  // no pieces: drawn whole
    };
    struct CutPiece {
        Quad quad;
        bool blended;
    };
    void plan(std::vector<Command>& commands);
    void cutRun(const std::vector<Command>& commands, std::size_t first, const Destination& d);
    void execute(Command& command);
    void draw(Command& first, const Step& step);
    void setBlending(bool on);
    void bindDestination(const Destination& d);
    Destination screenDestination() const;

    std::vector<Command> commands_;
    // Made by plan() for the flush under way.
    std::vector<Step> steps_;
    std::vector<QuadVertex> vertices_;
    std::vector<Cut> cuts_;  // one a command
    std::vector<CutPiece> cutPieces_;
    std::unique_ptr<QuadBuffers> buffers_;
    std::vector<Destination> targets_;  // while executing
    bool blending_ = true;
    std::uint32_t screenFramebuffer_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    int originX_ = 0, originY_ = 0;
    Size designSize_;
    float projection_[16] = {};
    std::size_t drawCalls_ = 0;
    double pixelsShaded_ = 0;
    Renderer* previous_ = nullptr;
};

// Reads back `width` × `height` pixels of the framebuffer bound now from its (`x`, `y`) up, rows
// flipped to top to bottom.
Image readBoundFramebuffer(int width, int height, int x = 0, int y = 0);

}  // namespace engine
