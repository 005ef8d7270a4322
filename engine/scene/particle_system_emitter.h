// The particle simulation behind ParticleSystem: births, motion, colour and death, free of drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/particle_budget.h"
#include "engine/scene/particle_system_settings.h"

namespace engine {

// One live particle. Positions are in the emitter's own space (units) around its origin.
struct Particle {
    Vec2 position;              // units from the emitter's origin at birth (free) or now (relative)
    Vec2 birthOrigin;           // where the emitter stood in the world at birth (free movement)
    Vec2 velocity;              // units a second
    Color4F color, colorDelta;  // channels, channels a second
    float size = 0, sizeDelta = 0;  // units, units a second
    float rotation = 0, spin = 0;   // degrees, degrees a second (positive clockwise)
    float timeLeft = 0;             // seconds
};

// A tiny deterministic generator (xorshift64*), so a seeded run draws the same particles.
class ParticleRandom {
  public:
    explicit ParticleRandom(std::uint64_t seed);
    float unit();                                  // uniform in [0, 1)
    float signedUnit() { return unit() * 2 - 1; }  // uniform in [-1, 1)

  private:
    std::uint64_t state_;
};

// Births, ageing and deaths of one emitter's particles. With a budget, its live particles count
// in the budget's, and a burst (an emitter with an end) gives birth only as the budget allows; a
// thinned birth still counts towards the burst's total, so the burst ends when it would have.
class ParticleEmitter {
  public:
    ParticleEmitter(const ParticleSettings& settings, std::uint64_t seed,
                    ParticleBudget* budget = nullptr);
    ~ParticleEmitter();
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    // Ages and moves the live particles, then gives birth for `dt` seconds of emission around
    // `origin` (the emitter's world position, remembered by free particles).
    void update(float dt, Vec2 origin);

    bool isActive() const { return active_; }  // still giving birth
    bool isFinished() const { return !active_ && particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    bool hasStorage() const { return particles_.capacity() > 0; }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleSettings& settings() const { return settings_; }
    int bornCount() const { return born_; }
    int thinnedCount() const { return thinned_; }  // births the budget did not allow

  private:
    void giveBirth(Vec2 origin);
    void dropLast();

    ParticleSettings settings_;
    ParticleRandom random_;
    ParticleBudget* budget_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;      // seconds of emission so far
    float emitCounter_ = 0;  // particles owed to the emission rate
    int born_ = 0;
    int thinned_ = 0;
    bool active_ = true;
};

}  // namespace engine
