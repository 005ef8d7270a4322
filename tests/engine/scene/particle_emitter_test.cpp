// Particle settings from a file and the simulation they drive: bounds, lifetimes, the end of a
// burst.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/particle_system_emitter.h"
#include "engine/scene/particle_system_settings.h"
#include "engine/storage/plist.h"

namespace engine {
namespace {

// Turns plist text into particle settings and drives an emitter with them, with no scene or
// renderer involved. A dictionary body is parsed, read into ParticleSettings with missing or bad
// values repaired, and handed to a ParticleEmitter with a seed. Calls to update then give birth to
// particles, age and move them. Repairs are collected as problem texts, which a test can ask for
// or ignore. The short spans of the tests are built on two properties: the same seed repeats the
// same draws, and a particle does not age in the update that bears it.
ParticleSettings settingsFrom(const std::string& dictBody,
                              std::vector<std::string>* problems = nullptr) {
    PlistValue root;
    std::string error;
    EXPECT_TRUE(parsePlist("<plist><dict>" + dictBody + "</dict></plist>", root, error)) << error;
    std::vector<std::string> local;
    return particleSettingsFrom(root, problems ? *problems : local);
}

// Adding up float steps can cost one extra update at the end, so checks that follow leave some
// room around the exact times.
void run(ParticleEmitter& e, float seconds, Vec2 origin = {}) {
    for (float t = 0; t < seconds; t += 1.0f / 60) e.update(1.0f / 60, origin);
}

// Only the two keys the emission rate is derived from are given. Leaving out a key is normal and
// must not be reported, unlike a bad value.
TEST(ParticleSettings, MissingKeysTakeTheDocumentedDefaults) {
    std::vector<std::string> problems;
    const ParticleSettings s = settingsFrom(
        "<key>maxParticles</key><integer>30</integer>"
        "<key>life</key><real>2</real>",
        &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.duration, -1);
    EXPECT_EQ(s.emissionRate, 15);  // maxParticles / life
    EXPECT_EQ(s.startSize, 32);
    EXPECT_EQ(s.endSize, -1);
    EXPECT_EQ(s.speed, 100);
    EXPECT_EQ(s.angle, 90);
    EXPECT_EQ(s.endColor, (Color4F{1, 1, 1, 0}));
    EXPECT_EQ(s.movement, ParticleSettings::Movement::Free);
    EXPECT_TRUE(s.texture.empty());
}

// Numbers out of range go to the nearest allowed value: a life of -3 becomes 0 and an infinite
// speed 100000. NaN has no nearest value and text is no number, so those fall back to a fixed one:
// 1 for life, 0 for spin. Each repair has to be reported as well.
TEST(ParticleSettings, BadValuesAreRepairedAndReported) {
    struct Case {
        const char* body;
        float ParticleSettings::*field;  // null for the integer fields checked below
        float expected;
    };
    // Each body holds one bad key, so a reported problem can only come from that key.
    const Case cases[] = {
        {"<key>life</key><real>nan</real>", &ParticleSettings::life, 1},
        {"<key>life</key><real>-3</real>", &ParticleSettings::life, 0},
        {"<key>speed</key><real>inf</real>", &ParticleSettings::speed, 100000},
        {"<key>startSize</key><real>-8</real>", &ParticleSettings::startSize, 0},
        {"<key>duration</key><real>-7</real>", &ParticleSettings::duration, -1},
        {"<key>emissionRate</key><real>1e30</real>", &ParticleSettings::emissionRate, 100000},
        {"<key>spin</key><string>fast</string>", &ParticleSettings::spin, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const ParticleSettings s = settingsFrom(c.body, &problems);
        // Reads the member the case points to; c.field binds before the .* operator.
        EXPECT_EQ(s.*c.field, c.expected) << c.body;
        EXPECT_FALSE(problems.empty()) << c.body;
    }

    std::vector<std::string> problems;
    const ParticleSettings s = settingsFrom(
        "<key>maxParticles</key><integer>999999999</integer>"
        "<key>startColor</key><array><real>2</real><real>-1</real><real>0.5</real></array>"
        "<key>endColor</key><array><real>2</real><real>-1</real><real>0.5</real><real>1</real></"
        "array>"
        "<key>movement</key><string>sideways</string>",
        &problems);
    EXPECT_EQ(s.maxParticles, ParticleSettings::kParticleCap);
    EXPECT_EQ(s.startColor, (Color4F{1, 1, 1, 1}));  // three channels: the default stays
    // With all four channels present each is clamped by itself: 2 becomes 1 and -1 becomes 0.
    EXPECT_EQ(s.endColor, (Color4F{1, 0, 0.5f, 1}));
    EXPECT_EQ(s.movement, ParticleSettings::Movement::Free);
    // One problem at least for each of the four keys. More are allowed, since a colour may report
    // its channels separately.
    EXPECT_GE(problems.size(), 4u);
}

// The floor of 20 is checked after every second, so a pause in emission would show and not just a
// full stop.
TEST(ParticleEmitter, AnEndlessEmitterKeepsEmitting) {
    ParticleEmitter e(settingsFrom("<key>maxParticles</key><integer>40</integer>"), 7);
    for (int second = 0; second < 30; ++second) {
        run(e, 1);
        ASSERT_TRUE(e.isActive()) << "second " << second;
        ASSERT_GT(e.particleCount(), 20u) << "second " << second;
        ASSERT_LE(e.particleCount(), 40u);
    }
    // 1000 births are 25 times what fits at once, so dead particles must have been replaced all
    // through the run.
    EXPECT_GT(e.bornCount(), 40 * 25);
}

// Emission ends at 0.5 s and the longest life is 0.4 + 0.1 s, so the last particle is gone by
// about 1 s. The runs stop at 0.25 s, 0.75 s and 1.35 s: still emitting, no longer active, and
// finished.
TEST(ParticleEmitter, AFiniteEmitterStopsAndGivesItsStorageBack) {
    ParticleEmitter e(settingsFrom("<key>duration</key><real>0.5</real>"
                                   "<key>life</key><real>0.4</real>"
                                   "<key>lifeVariance</key><real>0.1</real>"),
                      3);
    // Storage is taken when emission starts, not on construction.
    EXPECT_FALSE(e.hasStorage());
    run(e, 0.25f);
    EXPECT_TRUE(e.isActive());
    EXPECT_TRUE(e.hasStorage());
    EXPECT_GT(e.particleCount(), 0u);
    run(e, 0.5f);
    EXPECT_FALSE(e.isActive());
    run(e, 0.6f);
    EXPECT_TRUE(e.isFinished());
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FALSE(e.hasStorage());
    // A finished emitter may go on being updated. It must neither start again nor take its storage
    // back.
    const int born = e.bornCount();
    run(e, 2);
    EXPECT_EQ(e.bornCount(), born);
    EXPECT_FALSE(e.hasStorage());
}

// With 30 slots, 75 births need at least three rounds of 30, 30 and 15. The emitter has to wait
// for deaths when it is full, without counting the births it could not place.
TEST(ParticleEmitter, AGivenTotalIsBornExactlyOnce) {
    // More than fit at once, so the total is reached over several lifetimes.
    ParticleEmitter e(settingsFrom("<key>totalParticles</key><integer>75</integer>"
                                   "<key>maxParticles</key><integer>30</integer>"
                                   "<key>emissionRate</key><real>200</real>"
                                   "<key>life</key><real>0.3</real>"),
                      11);
    run(e, 5);
    EXPECT_EQ(e.bornCount(), 75);
    EXPECT_TRUE(e.isFinished());
    EXPECT_FALSE(e.hasStorage());
}

TEST(ParticleEmitter, LongFramesAndHugeRatesNeverExceedTheCap) {
    ParticleEmitter e(settingsFrom("<key>maxParticles</key><integer>2000</integer>"
                                   "<key>emissionRate</key><real>100000</real>"
                                   "<key>life</key><real>1000</real>"),
                      5);
    // This one frame asks for 100000 * 1000 births, far more than an int holds, so the number has
    // to be limited before it is used as a count.
    e.update(1000, {});
    EXPECT_EQ(e.particleCount(), 2000u);
    // A time step that is NaN or negative must leave the particles as they are.
    e.update(std::nanf(""), {});
    e.update(-5, {});
    EXPECT_EQ(e.particleCount(), 2000u);
    // A vector left to grow by doubling could end with more room than the cap, so capacity is
    // checked besides the count.
    EXPECT_LE(e.particles().capacity(), 2000u);
}

// The position is kept relative to the birth origin, so 0.5 s at speed 100 gives (0, 50) for 90
// degrees and not (10, 70). Angles run counter-clockwise here, while node rotation runs clockwise.
TEST(ParticleEmitter, ParticlesFlyAlongTheirAngleAndFallWithGravity) {
    struct Case {
        float angle;  // degrees, counter-clockwise from +x
        Vec2 direction;
    };
    const Case cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {-90, {0, -1}}};
    for (const Case& c : cases) {
        ParticleEmitter e(settingsFrom("<key>angle</key><real>" + std::to_string(c.angle) +
                                       "</real><key>speed</key><real>100</real>"
                                       "<key>emissionRate</key><real>60</real>"),
                          1);
        // A rate of 60 over a sixtieth of a second bears one particle. It does not move in this
        // update, so the next one alone makes the 50 units. Later births leave it at index 0.
        e.update(1.0f / 60, {10, 20});
        ASSERT_EQ(e.particleCount(), 1u);
        e.update(0.5f, {10, 20});
        const Particle& p = e.particles().at(0);
        EXPECT_NEAR(p.position.x, 50 * c.direction.x, 0.01) << c.angle;
        EXPECT_NEAR(p.position.y, 50 * c.direction.y, 0.01) << c.angle;
        EXPECT_EQ(p.birthOrigin, (Vec2{10, 20}));
    }

    ParticleEmitter falling(settingsFrom("<key>speed</key><real>0</real>"
                                         "<key>gravityY</key><real>-100</real>"
                                         "<key>emissionRate</key><real>60</real>"),
                            1);
    falling.update(1.0f / 60, {});
    falling.update(0.5f, {});
    // Starting from rest, -100 a second for half a second gives -50.
    EXPECT_NEAR(falling.particles().at(0).velocity.y, -50, 0.01);
}

// A maximum of one keeps a single particle to look at. Halfway through its life of 1 s, the size
// is halfway from 10 to 30 and alpha halfway from 1 to 0.
TEST(ParticleEmitter, ColourAndSizeMoveFromStartToEndOverALife) {
    ParticleEmitter e(settingsFrom("<key>life</key><real>1</real>"
                                   "<key>startSize</key><real>10</real>"
                                   "<key>endSize</key><real>30</real>"
                                   "<key>emissionRate</key><real>60</real>"
                                   "<key>maxParticles</key><integer>1</integer>"),
                      1);
    e.update(1.0f / 60, {});
    e.update(0.5f, {});
    const Particle& p = e.particles().at(0);
    EXPECT_NEAR(p.size, 20, 0.01);
    EXPECT_NEAR(p.color.a, 0.5, 0.01);  // white to transparent white by default
    EXPECT_NEAR(p.color.r, 1, 0.01);
}

// The variances matter: without them angle, speed and life would be fixed and every seed would
// look alike.
TEST(ParticleEmitter, TheSameSeedDrawsTheSameParticles) {
    const ParticleSettings s = settingsFrom(
        "<key>angleVariance</key><real>180</real>"
        "<key>speedVariance</key><real>50</real>"
        "<key>lifeVariance</key><real>0.5</real>");
    ParticleEmitter a(s, 42), b(s, 42), c(s, 43);
    run(a, 1);
    run(b, 1);
    run(c, 1);
    // Has to hold before the loop, which uses a's count to index b.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (std::size_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].timeLeft, b.particles()[i].timeLeft);
    }
    EXPECT_NE(a.particles().at(0).velocity, c.particles().at(0).velocity);
}

// The settings a node can use when it has nothing to show: inactive from the start, so no storage
// is ever taken.
TEST(ParticleEmitter, SilentSettingsNeverEmit) {
    ParticleEmitter e(silentParticleSettings(), 1);
    EXPECT_FALSE(e.isActive());
    run(e, 2);
    EXPECT_EQ(e.bornCount(), 0);
    EXPECT_FALSE(e.hasStorage());
}

}  // namespace
}  // namespace engine
