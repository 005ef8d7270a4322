// Quad buffers: a stream of vertices refilled every flush over a list of indices made once.
#include "engine/render/quad_buffers.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/render/gl_context.h"

namespace engine {

QuadBuffers::~QuadBuffers() {
    // Names from an older context went with it; deleting them could hit the new one's.
    if (!glContextCurrent() || generation_ != glContextGeneration()) return;
    const GLuint names[2] = {vertices_, indices_};
    glDeleteBuffers(2, names);
}

bool QuadBuffers::ensure() {
    if (!glContextCurrent()) return false;
    if (vertices_ && generation_ == glContextGeneration()) return true;
    GLuint names[2] = {0, 0};
    glGenBuffers(2, names);
    if (!names[0] || !names[1]) return false;
    vertices_ = names[0];
    indices_ = names[1];
    generation_ = glContextGeneration();

    std::vector<std::uint16_t> indices(kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        // The corners lie in strip order (bottom-left, bottom-right, top-left, top-right).
        const auto first = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {first,
                                       static_cast<std::uint16_t>(first + 1),
                                       static_cast<std::uint16_t>(first + 2),
                                       static_cast<std::uint16_t>(first + 2),
                                       static_cast<std::uint16_t>(first + 1),
                                       static_cast<std::uint16_t>(first + 3)};
        std::copy(quad, quad + 6, &indices[q * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    return true;
}

bool QuadBuffers::bind(std::span<const QuadVertex> vertices) {
    if (!ensure()) return false;
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // A new store each flush: the driver need not wait for the last one's drawing to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    return true;
}

void QuadBuffers::unbind() {
    if (!glContextCurrent()) return;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace engine
