// Per-node uniform values and uniform callbacks on a shared shader program.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class ShaderProgram;

// Each node that draws with a program holds its own state, so nodes sharing one program can draw
// with different uniforms. The renderer applies the state just before it draws that node.
class ProgramState : public Ref {
  public:
    // Called with the program in use and the uniform's location, just before the node is drawn.
    using UniformCallback = std::function<void(ShaderProgram* program, int location)>;

    static ProgramState* create(ShaderProgram* program);

    ShaderProgram* program() const;
    void setFloat(const std::string& uniform, float value);
    // Registering again under the same uniform replaces the earlier callback.
    void setUniformCallback(const std::string& uniform, UniformCallback callback);
    void apply();  // binds the program, uploads values, runs callbacks
    // Drawing through `other` instead gives the same pixels: it is this state, or one with the
    // same program and values and no callbacks on either (a callback belongs to its own node's
    // draw). The renderer draws quads whose states draw alike in one go.
    bool drawsLike(const ProgramState& other) const;
    // Says that through this state a texel of alpha 1 comes out with alpha 1 whatever the vertex
    // colour, so the renderer may draw a quad's opaque texels without blending. The standard
    // sprite program needs no word: it does so at full vertex alpha. Off until set.
    void setKeepsOpaqueTexelsOpaque(bool keeps);
    bool keepsOpaqueTexelsOpaque() const;
    // Says that this state's program samples its picture only where the quad's own texture
    // coordinate points, so where texels land on pixels the renderer may sample the nearest texel
    // instead of filtering: the same pixels, for less. The standard sprite program needs no word.
    // Off until set.
    void setSamplesOnlyItsTexCoord(bool only);
    bool samplesOnlyItsTexCoord() const;

    bool init(ShaderProgram* program);
    ProgramState();
    ~ProgramState() override;

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace engine
