// A node that emits particles as a particle file describes: bursts of stars, bubbles and sparkles.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system_emitter.h"

namespace engine {

// Placed, scaled and moved like any node; its particles are born around the node's position and
// drawn as textured quads in its space. A missing or broken file gives an emitter that never emits
// (and one log line), never a null system. A finished emitter stays in the tree but gives its
// particle memory back.
class ParticleSystem : public Node {
  public:
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);

    bool isActive() const { return emitter_ && emitter_->isActive(); }  // still giving birth
    std::size_t particleCount() const { return emitter_ ? emitter_->particleCount() : 0; }
    bool hasParticleStorage() const { return emitter_ && emitter_->hasStorage(); }
    const std::string& file() const { return file_; }  // the particle file as the game named it
    Texture* texture() const { return texture_.get(); }
    const ParticleSettings& settings() const { return emitter_->settings(); }
    const ParticleEmitter& emitter() const { return *emitter_; }

    // The quad particle `index` is drawn with now, corners in world space.
    Quad particleQuad(std::size_t index) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    ParticleSystem();
    ~ParticleSystem() override;

  private:
    ParticleSettings loadSettings();
    Quad quadFor(const Particle& p, const AffineTransform& toWorld) const;

    std::string file_;
    std::optional<ParticleEmitter> emitter_;
    RefPtr<Texture> texture_;
    RefPtr<ProgramState> state_;
};

}  // namespace engine
