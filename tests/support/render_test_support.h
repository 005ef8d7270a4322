// Helpers for the drawing tests: temporary folders, PNG fixtures, log capture, a GL context.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/headless/headless_gl.h"
#include "engine/runtime/runtime.h"

namespace render_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Writes a straight-alpha RGBA8 PNG whose pixel (x, y from the top) is `colour(x, y)`.
void writeRgbaPng(const std::string& path, int width, int height,
                  const std::function<engine::Color4B(int, int)>& colour);
// The same, one colour all over.
void writeSolidPng(const std::string& path, int width, int height, engine::Color4B colour);
std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Collects the engine's log lines while alive (and keeps them off standard error).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t countContaining(const std::string& text) const;

  private:
    std::vector<std::string> lines_;
};

// A headless GL context of 64 × 64 pixels with a design size of the same, drawn frame by frame,
// and a fresh engine runtime that ends before the context, so the pictures and programs it cached
// give their GL objects back while the context is there.
class GlTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;
    void SetUp() override;
    engine::Renderer& renderer() { return gl_->renderer(); }
    engine::Image frame();  // the screen after a flush
    std::unique_ptr<engine::HeadlessGl> gl_;
    engine::Runtime runtime_;
};

// Channels within `tolerance` of each other.
::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected,
                                int tolerance = 2);

}  // namespace render_test

namespace render_test {

// An 8 × 8 picture in four quadrants: top-left red, top-right green, bottom-left blue,
// bottom-right white, so its place, turn and mirroring can all be seen.
engine::Image quadrantImage();
engine::Image solidImage(int width, int height, engine::Color4B colour);
// The screen pixel covering design point (x, y) of a 64 × 64 frame (design y up).
engine::Color4B at(const engine::Image& frame, int x, int y);

// A sprite fragment shader whose red is scaled by the float uniform u_level, so a node's own
// uniform value shows in its pixels.
inline constexpr const char* kLevelShader = R"(precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_level;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * vec4(u_level, 1.0, 1.0, 1.0); }
)";

inline constexpr engine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

}  // namespace render_test
