// Turns a particle file's dictionary into bounded ParticleSettings, one table row per numeric key.
#include "engine/scene/particle_system_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/plist.h"

namespace engine {

namespace {

// Bounds wide enough for any effect we would draw and narrow enough that arithmetic on them
// stays finite over an hour of frames.
constexpr float kBigDistance = 100000;  // units, units a second, units a second squared
constexpr float kLongTime = 3600;       // seconds
constexpr float kBigSize = 4096;        // units
constexpr float kBigAngle = 1000000;    // degrees, degrees a second

// Ties a key to the member it fills. The same member supplies the fallback, so defaults live only
// in ParticleSettings.
struct FloatKey {
    const char* key;
    float ParticleSettings::*field;
    float min, max;
};

// duration and endSize reach down to -1 because a negative value has a meaning there: endless
// emission and keeping the start size. A duration of -5 is reported and becomes -1, which is still
// endless. Settings that are whole numbers or depend on others are read in particleSettingsFrom
// instead.
constexpr FloatKey kFloatKeys[] = {
    {"duration", &ParticleSettings::duration, -1, kLongTime * 24},
    {"life", &ParticleSettings::life, 0, kLongTime},
    {"lifeVariance", &ParticleSettings::lifeVariance, 0, kLongTime},
    {"startSize", &ParticleSettings::startSize, 0, kBigSize},
    {"startSizeVariance", &ParticleSettings::startSizeVariance, 0, kBigSize},
    {"endSize", &ParticleSettings::endSize, -1, kBigSize},
    {"endSizeVariance", &ParticleSettings::endSizeVariance, 0, kBigSize},
    {"speed", &ParticleSettings::speed, -kBigDistance, kBigDistance},
    {"speedVariance", &ParticleSettings::speedVariance, 0, kBigDistance},
    {"angle", &ParticleSettings::angle, -kBigAngle, kBigAngle},
    {"angleVariance", &ParticleSettings::angleVariance, 0, kBigAngle},
    {"spin", &ParticleSettings::spin, -kBigAngle, kBigAngle},
    {"spinVariance", &ParticleSettings::spinVariance, 0, kBigAngle},
};

// Two member pointers pick one component of a vector, so a file that gives only gravityX leaves
// gravity.y at its default.
struct VecKey {
    const char* key;
    Vec2 ParticleSettings::*field;
    float Vec2::*axis;
    float min, max;
};

constexpr VecKey kVecKeys[] = {
    {"gravityX", &ParticleSettings::gravity, &Vec2::x, -kBigDistance, kBigDistance},
    {"gravityY", &ParticleSettings::gravity, &Vec2::y, -kBigDistance, kBigDistance},
    {"sourceVarianceX", &ParticleSettings::sourceVariance, &Vec2::x, 0, kBigDistance},
    {"sourceVarianceY", &ParticleSettings::sourceVariance, &Vec2::y, 0, kBigDistance},
};

// Has no bounds of its own, since color() holds every channel to 0..1.
struct ColorKey {
    const char* key;
    Color4F ParticleSettings::*field;
};

constexpr ColorKey kColorKeys[] = {
    {"startColor", &ParticleSettings::startColor},
    {"startColorVariance", &ParticleSettings::startColorVariance},
    {"endColor", &ParticleSettings::endColor},
    {"endColorVariance", &ParticleSettings::endColorVariance},
};

// The number under `key`, repaired into [min, max]; `fallback` when absent or unusable.
float boundedNumber(const PlistValue& root, const char* key, float fallback, float min, float max,
                    std::vector<std::string>& problems) {
    const PlistValue* v = root.find(key);
    if (!v) return fallback;
    if (!v->isNumber()) {
        problems.push_back(std::string(key) + " is not a number");
        return fallback;
    }
    // NaN needs its own test: both comparisons below are false for it, so it would pass as a
    // number in range. An infinity does fail them and ends at the nearest bound.
    if (std::isnan(v->number)) {
        problems.push_back(std::string(key) + " is not a number");
        return fallback;
    }
    if (v->number < min || v->number > max) {
        problems.push_back(std::string(key) + " is out of range");
        // Clamped as a double before narrowing, so a number too large for a float never reaches
        // the cast. A life of -2 becomes 0.
        return static_cast<float>(std::clamp<double>(v->number, min, max));
    }
    return static_cast<float>(v->number);
}

// A wrong shape, such as three items or a text among them, rejects the whole colour, while a
// channel that is merely out of range is clamped and the others are kept.
Color4F color(const PlistValue& root, const char* key, Color4F fallback,
              std::vector<std::string>& problems) {
    const PlistValue* v = root.find(key);
    if (!v) return fallback;
    if (v->kind != PlistValue::Kind::Array || v->items.size() != 4 ||
        !std::all_of(v->items.begin(), v->items.end(),
                     [](const PlistValue& c) { return c.isNumber() && !std::isnan(c.number); })) {
        problems.push_back(std::string(key) + " is not four numbers");
        return fallback;
    }
    float channel[4];
    for (int i = 0; i < 4; ++i) {
        const double c = v->items[i].number;
        // Reported per channel, so a colour with two bad channels adds the same text twice.
        if (c < 0 || c > 1) problems.push_back(std::string(key) + " is out of range");
        channel[i] = static_cast<float>(std::clamp(c, 0.0, 1.0));
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace

// Works from the defaults towards the file's values. maxParticles and life must be read before
// emissionRate, whose fallback is computed from them.
ParticleSettings particleSettingsFrom(const PlistValue& root, std::vector<std::string>& problems) {
    ParticleSettings s;
    // Returning the defaults here would emit fifty particles a second from a file that says
    // nothing, so the silent settings are used.
    if (root.kind != PlistValue::Kind::Dict) {
        problems.push_back("the file holds no dictionary");
        return silentParticleSettings();
    }
    for (const FloatKey& k : kFloatKeys)
        s.*k.field = boundedNumber(root, k.key, s.*k.field, k.min, k.max, problems);
    for (const VecKey& k : kVecKeys)
        s.*k.field.*k.axis = boundedNumber(root, k.key, s.*k.field.*k.axis, k.min, k.max, problems);
    for (const ColorKey& k : kColorKeys) s.*k.field = color(root, k.key, s.*k.field, problems);

    // The cast drops any fraction, so 12.9 gives 12 particles.
    s.maxParticles = static_cast<int>(boundedNumber(root, "maxParticles", s.maxParticles, 0,
                                                    ParticleSettings::kParticleCap, problems));
    s.totalParticles =
        static_cast<int>(boundedNumber(root, "totalParticles", 0, 0, 1000000, problems));
    // A life of zero would make the default rate infinite; a burst of the whole budget at once
    // is what such a file means.
    const float naturalRate =
        s.life > 0 ? static_cast<float>(s.maxParticles) / s.life : kBigDistance;
    // The natural rate keeps the emitter just full: 30 particles with a life of 1.5 seconds need
    // 20 births a second. boundedNumber returns its fallback unchecked, so std::min bounds it
    // here: 2000 particles living 0.001 seconds would otherwise ask for two million a second.
    s.emissionRate = boundedNumber(root, "emissionRate", std::min(naturalRate, kBigDistance), 0,
                                   kBigDistance, problems);

    // Only the type is checked. A name that does not load is handled by ParticleSystem, which
    // falls back to the soft dot.
    if (const PlistValue* v = root.find("texture")) {
        if (v->kind == PlistValue::Kind::String)
            s.texture = v->text;
        else
            problems.push_back("texture is not a string");
    }
    // "free" is already the default, so it only has to be accepted without a complaint. Any other
    // value is reported and leaves the movement free.
    if (const PlistValue* v = root.find("movement")) {
        if (v->kind == PlistValue::Kind::String && v->text == "relative")
            s.movement = ParticleSettings::Movement::Relative;
        else if (!(v->kind == PlistValue::Kind::String && v->text == "free"))
            problems.push_back("movement is neither free nor relative");
    }
    if (const PlistValue* v = root.find("blendAdditive")) {
        // Strictly a boolean: a plain number 1 is reported and the default stays.
        if (v->kind == PlistValue::Kind::Boolean)
            s.blendAdditive = v->number != 0;
        else
            problems.push_back("blendAdditive is not true or false");
    }
    return s;
}

// ParticleEmitter starts inactive when either the particle count or the rate is zero, so it never
// gives birth and never takes storage.
ParticleSettings silentParticleSettings() {
    ParticleSettings s;
    s.maxParticles = 0;
    s.emissionRate = 0;
    s.duration = 0;
    return s;
}

}  // namespace engine
