// What a particle file says about an emitter, read from its property list with every value made
// safe.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct PlistValue;

// Variances v mean "drawn uniformly from value - v to value + v".
struct ParticleSettings {
    enum class Movement { Free, Relative };

    static constexpr int kParticleCap = 2000;  // the most particles any file may ask for at once

    std::string texture;                          // asset file; empty: the engine's soft white dot
    float duration = -1;                          // seconds of emission; negative: for ever
    float emissionRate = 50;                      // particles born a second
    int maxParticles = 50;                        // alive at once at most, 0..kParticleCap
    int totalParticles = 0;                       // above 0: exactly this many are born, then stop
    float life = 1, lifeVariance = 0;             // seconds
    float startSize = 32, startSizeVariance = 0;  // units
    float endSize = -1, endSizeVariance = 0;      // units; negative: keep the start size
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};  // channels 0..1
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float speed = 100, speedVariance = 0;  // units a second
    float angle = 90, angleVariance = 0;   // degrees, counter-clockwise from +x
    Vec2 gravity;                          // units a second squared
    float spin = 0, spinVariance = 0;      // degrees a second
    Vec2 sourceVariance;                   // units, half-size of the birth area
    Movement movement = Movement::Free;
    bool blendAdditive = false;
};

// Reads the settings from a particle file's root dictionary. Missing keys keep their defaults; a
// value that is not a number, not finite or out of range takes the default or the nearest bound,
// and each such repair is described in `problems` so the caller can log it.
ParticleSettings particleSettingsFrom(const PlistValue& root, std::vector<std::string>& problems);

// The settings of an emitter that never emits: what a missing or broken file gives.
ParticleSettings silentParticleSettings();

}  // namespace engine
