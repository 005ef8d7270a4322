// The GL buffers the renderer draws quads from: the vertices of one flush and a fixed index list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/renderer.h"

namespace engine {

// Indices are 16-bit, which GL ES 2 and WebGL 1 take without an extension; every four vertices
// make two triangles. Both buffers are made in the current GL context on first use and again
// after the context changed.
class QuadBuffers {
  public:
    static constexpr std::size_t kMaxQuadsPerDraw = 4096;

    QuadBuffers() = default;
    ~QuadBuffers();
    QuadBuffers(const QuadBuffers&) = delete;
    QuadBuffers& operator=(const QuadBuffers&) = delete;

    // Uploads the vertices and leaves both buffers bound; false without a context.
    bool bind(std::span<const QuadVertex> vertices);
    void unbind();  // back to no buffers, as the rest of the engine expects

  private:
    bool ensure();

    std::uint32_t vertices_ = 0, indices_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
