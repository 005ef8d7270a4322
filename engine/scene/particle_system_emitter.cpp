// Steps the particles of one emitter; storage is taken on the first birth and given back at the
// end.
#include "engine/scene/particle_system_emitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varied(Color4F base, Color4F variance, ParticleRandom& r) {
    const float red = clamp01(base.r + variance.r * r.signedUnit());
    const float green = clamp01(base.g + variance.g * r.signedUnit());
    const float blue = clamp01(base.b + variance.b * r.signedUnit());
    const float alpha = clamp01(base.a + variance.a * r.signedUnit());
    return {red, green, blue, alpha};
}

}  // namespace

ParticleRandom::ParticleRandom(std::uint64_t seed) {
    // Spread the seed so that neighbouring seeds give unrelated streams; zero would stick.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = (z ^ (z >> 31)) | 1;
}

float ParticleRandom::unit() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, std::uint64_t seed,
                                 ParticleBudget* budget)
    : settings_(settings), random_(seed), budget_(budget) {
    if (settings_.maxParticles <= 0 || settings_.emissionRate <= 0) active_ = false;
}

ParticleEmitter::~ParticleEmitter() {
    if (budget_) budget_->died(particles_.size());
}

void ParticleEmitter::dropLast() {
    particles_.pop_back();
    if (budget_) budget_->died();
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (!(dt > 0)) dt = 0;  // a NaN or backwards clock moves nothing
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            p = particles_.back();
            dropLast();
            continue;
        }
        p.velocity = p.velocity + settings_.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.color = {
            clamp01(p.color.r + p.colorDelta.r * dt), clamp01(p.color.g + p.colorDelta.g * dt),
            clamp01(p.color.b + p.colorDelta.b * dt), clamp01(p.color.a + p.colorDelta.a * dt)};
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation = std::fmod(p.rotation + p.spin * dt, 360.0f);
        ++i;
    }

    if (active_) {
        const auto cap = static_cast<std::size_t>(settings_.maxParticles);
        if (particles_.size() < cap) emitCounter_ += settings_.emissionRate * dt;
        // An endless emitter is the scene's own weather, like the room's bubbles: it counts in the
        // budget but is never thinned, so a flood of bursts cannot leave the room bare.
        const bool thinnable = budget_ && (settings_.duration >= 0 || settings_.totalParticles > 0);
        while (emitCounter_ >= 1 && particles_.size() < cap && active_) {
            if (!thinnable || budget_->allowsBirth(born_, settings_.maxParticles)) {
                giveBirth(origin);
            } else {
                ++thinned_;
            }
            emitCounter_ -= 1;
            if (settings_.totalParticles > 0 && born_ + thinned_ >= settings_.totalParticles)
                active_ = false;
        }
        // While full, nothing is owed: a long frame must not end in a flood of births later.
        if (particles_.size() >= cap) emitCounter_ = std::min(emitCounter_, 1.0f);
        elapsed_ += dt;
        // A given total decides the end by itself; otherwise the duration does.
        if (settings_.totalParticles <= 0 && settings_.duration >= 0 &&
            elapsed_ >= settings_.duration)
            active_ = false;
    }

    if (isFinished() && hasStorage()) std::vector<Particle>().swap(particles_);
}

void ParticleEmitter::giveBirth(Vec2 origin) {
    if (particles_.capacity() == 0)
        particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
    ParticleRandom& r = random_;
    const ParticleSettings& s = settings_;
    Particle p;
    p.timeLeft = std::max(0.0f, s.life + s.lifeVariance * r.signedUnit());
    p.birthOrigin = origin;
    p.position = {s.sourceVariance.x * r.signedUnit(), s.sourceVariance.y * r.signedUnit()};
    const float angle = (s.angle + s.angleVariance * r.signedUnit()) * kDegreesToRadians;
    const float speed = s.speed + s.speedVariance * r.signedUnit();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};

    const Color4F start = varied(s.startColor, s.startColorVariance, r);
    const Color4F end = varied(s.endColor, s.endColorVariance, r);
    p.size = std::max(0.0f, s.startSize + s.startSizeVariance * r.signedUnit());
    const float endSize =
        s.endSize < 0 ? p.size : std::max(0.0f, s.endSize + s.endSizeVariance * r.signedUnit());
    p.spin = s.spin + s.spinVariance * r.signedUnit();

    p.color = start;
    if (p.timeLeft > 0) {
        const float perSecond = 1 / p.timeLeft;
        p.colorDelta = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                        (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};
        p.sizeDelta = (endSize - p.size) * perSecond;
    }
    particles_.push_back(p);
    if (budget_) budget_->born();
    ++born_;
}

}  // namespace engine
