// The particles all emitters may keep alive together: what a full budget does to a new burst, and
// what it leaves alone.
#include "engine/scene/particle_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/particle_system_emitter.h"
#include "engine/scene/particle_system_settings.h"
#include "engine/storage/plist.h"
#include "tests/support/render_test_support.h"

namespace engine {
namespace {

using render_test::LogCapture;

// Runs emitters against a shared ParticleBudget and compares them with emitters that have none.
// Settings go through the real plist parser, and time moves in fixed steps for one emitter at a
// time, so an emitter that is not being run keeps its particles alive. Emitters report births and
// deaths to the budget through a pointer and give back their share when destroyed, so the budget
// is declared before them and outlives them.
ParticleSettings settingsFrom(const std::string& dictBody) {
    PlistValue root;
    std::string error;
    EXPECT_TRUE(parsePlist("<plist><dict>" + dictBody + "</dict></plist>", root, error)) << error;
    std::vector<std::string> problems;
    return particleSettingsFrom(root, problems);
}

// A burst of 40 particles born within 0.2 s, each living a second.
ParticleSettings burst() {
    // 0.2 s at 200 a second gives just the 40 that may live at once, so the emitter's own cap cuts
    // nothing. As a life outlasts the burst, all 40 are alive together for a while.
    return settingsFrom(
        "<key>duration</key><real>0.2</real>"
        "<key>maxParticles</key><integer>40</integer>"
        "<key>emissionRate</key><real>200</real>"
        "<key>life</key><real>1</real>");
}

// Fixed steps give two emitters the same sequence of updates, which exact comparison of their
// particles relies on.
void run(ParticleEmitter& e, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) e.update(1.0f / 60, {});
}

// Both emitters share seed 9. Equal positions show that asking the budget does not use up or shift
// random draws.
TEST(ParticleBudget, UnderTheLimitABurstIsBornAsWithoutABudget) {
    ParticleBudget budget(1000);
    ParticleEmitter budgeted(burst(), 9, &budget), free(burst(), 9);
    run(budgeted, 0.5f);
    run(free, 0.5f);
    ASSERT_EQ(budgeted.particleCount(), free.particleCount());
    EXPECT_EQ(budgeted.particleCount(), 40u);
    for (std::size_t i = 0; i < free.particleCount(); ++i)
        EXPECT_EQ(budgeted.particles()[i].position, free.particles()[i].position) << i;
    EXPECT_EQ(budget.live(), 40u);
    EXPECT_EQ(budgeted.thinnedCount(), 0);
}

// The first emitter fills the budget of 40 and is then left alone, so it stays full. The late one
// may still show 10 of its 40 and thins the other 30. Live particles thus reach 50: the limit is
// soft by that quarter.
TEST(ParticleBudget, AtTheLimitANewBurstShowsItsFirstQuarterAndEndsOnTime) {
    ParticleBudget budget(40);
    ParticleEmitter first(burst(), 1, &budget);
    run(first, 0.3f);
    ASSERT_EQ(budget.live(), 40u);

    LogCapture log;
    ParticleEmitter late(burst(), 2, &budget), unbudgeted(burst(), 2);
    run(late, 0.3f);
    run(unbudgeted, 0.3f);
    EXPECT_EQ(late.particleCount(), 10u);  // a quarter of its 40
    EXPECT_EQ(late.bornCount() + late.thinnedCount(), unbudgeted.bornCount());
    EXPECT_FALSE(late.isActive());  // thinned births count towards the end, as born ones do
    EXPECT_EQ(unbudgeted.isActive(), late.isActive());
    EXPECT_EQ(budget.live(), 50u);
    // Thirty births were thinned, but the budget logs only the first time it bites.
    EXPECT_EQ(log.countContaining("particle budget of 40 reached"), 1u);
}

// Without a duration the emitter is endless and fills its own maximum of 30 against a budget of
// 10. Its particles still count as live, so they leave less room for bursts.
TEST(ParticleBudget, AnEndlessEmitterIsNeverThinned) {
    ParticleBudget budget(10);
    ParticleEmitter weather(settingsFrom("<key>maxParticles</key><integer>30</integer>"
                                         "<key>emissionRate</key><real>100</real>"
                                         "<key>life</key><real>5</real>"),
                            4, &budget);
    run(weather, 1);
    EXPECT_EQ(weather.particleCount(), 30u);
    EXPECT_EQ(weather.thinnedCount(), 0);
    EXPECT_EQ(budget.live(), 30u);
}

// Shares come back in two ways: all at once when an emitter is destroyed, and one by one as
// particles die.
TEST(ParticleBudget, DeathsAndEmittersGoneGiveTheirShareBack) {
    ParticleBudget budget(1000);
    auto dying = std::make_unique<ParticleEmitter>(burst(), 5, &budget);
    ParticleEmitter finishing(burst(), 6, &budget);
    run(*dying, 0.3f);
    run(finishing, 0.3f);
    EXPECT_EQ(budget.live(), 80u);
    dying.reset();  // a scene left with its bursts still flying
    EXPECT_EQ(budget.live(), 40u);
    run(finishing, 2);
    EXPECT_TRUE(finishing.isFinished());
    EXPECT_EQ(budget.live(), 0u);
}

TEST(ParticleBudget, ItSpeaksOnceEachTimeItStartsToBite) {
    ParticleBudget budget(40);
    LogCapture log;
    auto wave = [&](std::uint64_t seed) {
        // One full burst, then two more while it is alive: both thinned.
        std::vector<std::unique_ptr<ParticleEmitter>> emitters;
        for (std::uint64_t i = 0; i < 3; ++i) {
            emitters.push_back(std::make_unique<ParticleEmitter>(burst(), seed + i, &budget));
            run(*emitters.back(), 0.3f);
        }
        // Emptying the budget is what lets it speak again. Until here the wave held 40, then 50,
        // then 60 particles and logged one line.
        for (auto& e : emitters) run(*e, 2);  // every particle dies
    };
    wave(10);
    EXPECT_EQ(log.countContaining("particle budget"), 1u);
    EXPECT_EQ(budget.live(), 0u);
    wave(20);
    EXPECT_EQ(log.countContaining("particle budget"), 2u);
}

}  // namespace
}  // namespace engine
