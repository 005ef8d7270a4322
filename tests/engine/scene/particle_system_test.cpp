// Particle systems as nodes: endless and finite files, broken and missing ones, repeatable draws.
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/platform/headless/headless_gl.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/particle_budget.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene/controls_fixture.h"
#include "tests/support/render_test_support.h"

namespace engine::testing {
namespace {

// Writes small particle files, loads them as ParticleSystem nodes, runs them on the fixture's
// layer and checks their counts, storage, log lines, quads and rendered pixels. A test's usual
// path is writeFile, create, addChild, then frames with a time in seconds, because particles
// appear as frames pass. Two pieces of state reach beyond a single test: the random source, seeded
// in SetUp and replaced in TearDown, and the shared particle budget, whose limit the flood test
// puts back. The rendering tests also need a headless GL context and fail at once without one.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

class ParticleSystemTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        writePicture("spark.png", 16, 16);
        writeFile("endless.plist", plist("<key>texture</key><string>spark.png</string>"
                                         "<key>duration</key><real>-1</real>"
                                         "<key>maxParticles</key><integer>40</integer>"
                                         "<key>life</key><real>0.5</real>"));
        // At 200 a second for 0.2 s a burst gives birth to about 40 particles. The longest life is
        // 0.3 + 0.1 = 0.4 s, so the last one is gone about 0.6 s after the start.
        writeFile("burst.plist", plist("<key>duration</key><real>0.2</real>"
                                       "<key>life</key><real>0.3</real>"
                                       "<key>lifeVariance</key><real>0.1</real>"
                                       "<key>emissionRate</key><real>200</real>"));
        // A fixed seed gives each test the same sequence of random draws from run to run.
        seedRandom(1234);
    }
    void TearDown() override {
        // Replaces the seeded source before the base tear-down, so the seed does not outlast the
        // test.
        setRandomSource({});
        ControlsTest::TearDown();
    }
};

TEST_F(ParticleSystemTest, AnEndlessEmitterKeepsEmitting) {
    ParticleSystem* p = ParticleSystem::create("endless.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->file(), "endless.plist");
    ASSERT_NE(p->texture(), nullptr);
    EXPECT_EQ(p->texture()->file(), "spark.png");
    layer->addChild(p, 100);
    // Ten seconds is twenty lifetimes of 0.5 s, so the particles must be replaced many times over,
    // yet never exceed the file's maximum of 40.
    for (int second = 0; second < 10; ++second) {
        frames(1);
        ASSERT_TRUE(p->isActive());
        ASSERT_GT(p->particleCount(), 10u) << "after " << second + 1 << " s";
        ASSERT_LE(p->particleCount(), 40u);
    }
}

TEST_F(ParticleSystemTest, AFiniteEmitterStopsStaysAChildAndFreesItsStorage) {
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    layer->addChild(p, 100);
    // Halfway through the 0.2 s of emission.
    frames(0.1f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->particleCount(), 0u);
    EXPECT_TRUE(p->hasParticleStorage());

    // 1.6 s in all, well past the 0.6 s or so by which the last particle has died.
    frames(1.5f);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_FALSE(p->hasParticleStorage());
    EXPECT_EQ(p->parent(), layer) << "the scene leaves finished bursts in place";
    // The layer's reference keeps the finished system alive, so p stays valid until someone
    // removes it.
    EXPECT_NE(p->referenceCount(), 0);
}

TEST_F(ParticleSystemTest, AFloodOfBurstsStaysWithinTheSharedBudget) {
    ParticleBudget& budget = ParticleBudget::shared();
    // The budget is shared, so the test measures from whatever is already live and remembers the
    // limit to put it back.
    const std::size_t before = budget.live(), limit = budget.limit();
    budget.setLimit(before + 100);
    std::vector<ParticleSystem*> bursts;
    for (int i = 0; i < 20; ++i) {
        bursts.push_back(ParticleSystem::create("burst.plist"));
        layer->addChild(bursts.back(), 100);
    }
    // Emission has ended at 0.2 s, while many particles, living at least 0.2 s, are still alive.
    // This is close to the fullest moment of the flood.
    frames(0.25f);
    std::size_t live = 0;
    for (const ParticleSystem* p : bursts) {
        live += p->particleCount();
        EXPECT_GT(p->particleCount(), 0u) << "every burst shows";
    }
    // The budget's own tally has to match the systems' counts; a drift here would make later
    // bursts too sparse or too many. The bound below works out as 100 + 20 * 13 = 360, with a
    // quarter of 50 rounded up to 13.
    EXPECT_EQ(budget.live(), before + live);
    // The limit, and each burst's first quarter of its 50; unbudgeted they would hold about 700.
    EXPECT_LE(live, 100u + 20 * 13);
    // Removal hands the particles back to the budget at once, without another frame, as the next
    // check shows.
    for (ParticleSystem* p : bursts) p->removeFromParent(true);
    EXPECT_EQ(budget.live(), before);
    // The checks in this test do not end it early, so this line is reached even when one of them
    // fails.
    budget.setLimit(limit);
}

TEST_F(ParticleSystemTest, ABrokenOrMissingFileGivesAnEmptySystemAndOneLogLine) {
    writeFile("broken.plist", "<plist><dict><key>life</key><real>1</real>");
    // Well-formed XML, unlike the file above, but with a value of the wrong type and a string that
    // has no key.
    writeFile("wrong.plist", plist("<key>life</key><date>soon</date><string>x</string>"));
    for (const char* file : {"broken.plist", "wrong.plist", "absent.plist"}) {
        // Emptied for each file, so the two counts below cover this file alone: one line names it,
        // and there is no other line.
        logLines.clear();
        ParticleSystem* p = ParticleSystem::create(file);
        // Even a failed load returns a node, so callers can add it to a scene like any other.
        ASSERT_NE(p, nullptr) << file;
        EXPECT_EQ(linesMentioning(file), 1u) << file;
        EXPECT_EQ(logLines.size(), 1u) << file;
        layer->addChild(p);
        frames(1);
        EXPECT_FALSE(p->isActive()) << file;
        EXPECT_EQ(p->particleCount(), 0u) << file;
        EXPECT_FALSE(p->hasParticleStorage()) << file;
    }
}

TEST_F(ParticleSystemTest, OutOfRangeValuesAreRepairedWithOneLogLine) {
    // Three bad values in one file, a huge count, a huge rate and a life that is not a number,
    // still share a single log line.
    writeFile("greedy.plist", plist("<key>maxParticles</key><integer>50000000</integer>"
                                    "<key>emissionRate</key><real>1e20</real>"
                                    "<key>life</key><real>nan</real>"));
    ParticleSystem* p = ParticleSystem::create("greedy.plist");
    EXPECT_EQ(linesMentioning("greedy.plist"), 1u);
    layer->addChild(p);
    frames(2);
    // The count is held at kParticleCap, not at the 50000000 asked for, and the repaired life
    // keeps that many alive together.
    EXPECT_EQ(p->particleCount(), static_cast<std::size_t>(ParticleSettings::kParticleCap));
}

TEST_F(ParticleSystemTest, AFileWithoutAPictureDrawsTheEnginesDot) {
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    ASSERT_NE(p->texture(), nullptr);
    EXPECT_EQ(p->texture()->contentSize(), (Size{32, 32}));
    writeFile("lost.plist", plist("<key>texture</key><string>lost.png</string>"));
    ParticleSystem* q = ParticleSystem::create("lost.plist");
    // Compares pointers: both systems share one texture object, not two equal pictures.
    EXPECT_EQ(q->texture(), p->texture()) << "a missing picture falls back to the dot";
}

TEST_F(ParticleSystemTest, ASeededRunDrawsTheSameParticles) {
    auto positions = [&] {
        // Seeding comes before create, so each run starts from the same point of the random
        // sequence. Otherwise the second run would carry on where the first stopped and differ.
        seedRandom(99);
        ParticleSystem* p = ParticleSystem::create("endless.plist");
        layer->addChild(p);
        frames(0.5f);
        std::vector<Vec2> out;
        for (const Particle& particle : p->emitter().particles()) out.push_back(particle.position);
        // Takes the system away before the next run, so it cannot use up random numbers that
        // belong to the other one.
        p->removeFromParent();
        return out;
    };
    // Overwrites the file from SetUp. The spread in angle and speed makes positions depend on the
    // random draws, without which equal results would prove little.
    writeFile("endless.plist", plist("<key>angleVariance</key><real>180</real>"
                                     "<key>speedVariance</key><real>60</real>"));
    const std::vector<Vec2> first = positions();
    // Two empty lists would compare equal, so the run must have produced particles.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(positions(), first);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitterAndRelativeOnesFollowIt) {
    // Speed 0 means a particle shifts only if its emitter carries it, and a life of 5 s outlasts
    // the run, so particle 0 is the same one throughout.
    const std::string still =
        "<key>speed</key><real>0</real><key>life</key><real>5</real>"
        "<key>startSize</key><real>10</real>"
        "<key>emissionRate</key><real>100</real>";
    writeFile("free.plist", plist(still));
    writeFile("relative.plist", plist(still + "<key>movement</key><string>relative</string>"));
    struct Case {
        const char* file;
        float drawnX;  // where the first particle is drawn once the emitter has moved
    };
    for (const Case& c : {Case{"free.plist", 100}, Case{"relative.plist", 300}}) {
        ParticleSystem* p = ParticleSystem::create(c.file);
        p->setPosition(100, 50);
        p->setScale(2);
        layer->addChild(p);
        // About 5 particles are born at x = 100 before the move begins.
        frames(0.05f);
        ASSERT_GT(p->particleCount(), 0u);
        p->run(moveTo(0.5f, {300, 50}));
        // The move takes 0.5 s, so after this the emitter rests at x = 300.
        frames(1);
        const Quad q = p->particleQuad(0);
        // Corners 0 and 3 lie diagonally opposite, so their mean is the quad's centre; corners 0
        // and 1 share an edge, whose length is the width.
        const float centreX = (q.corners[0].position.x + q.corners[3].position.x) / 2;
        EXPECT_NEAR(centreX, c.drawnX, 1e-3) << c.file;
        // Sizes are in the emitter's units: its scale of 2 doubles them.
        EXPECT_NEAR(q.corners[1].position.x - q.corners[0].position.x, 20, 1e-3) << c.file;
        p->removeFromParent();
    }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsQuadsOfTheirColourAtTheirPlaceInOneDraw) {
    auto gl = HeadlessGl::create(64, 64);
    ASSERT_TRUE(gl) << "no headless GL ES 2 context on this machine";
    Renderer& renderer = gl->renderer();
    // The design size equals the pixel size, so one unit is one pixel and the positions below can
    // be read as pixels.
    renderer.setDesignSize({64, 64});
    const std::string red =
        "<array><real>1</real><real>0</real><real>0</real><real>1</real></array>";
    writeFile("red.plist", plist("<key>texture</key><string>spark.png</string>"
                                 "<key>speed</key><real>0</real><key>life</key><real>10</real>"
                                 "<key>startSize</key><real>16</real><key>emissionRate</key>"
                                 "<real>100</real><key>startColor</key>" +
                                 red + "<key>endColor</key>" + red));
    ParticleSystem* p = ParticleSystem::create("red.plist");
    p->setPosition(16, 16);
    layer->addChild(p);
    frames(0.05f);
    // A free emitter that moves on leaves its particles where they were born.
    p->setPosition(48, 48);
    // No frame passes between the move and this drawing, so nothing has been born at the new
    // place.
    renderer.beginFrame();
    scene->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    // A single draw call says something about batching only when there are several particles.
    EXPECT_GT(p->particleCount(), 1u);
    EXPECT_EQ(renderer.drawCalls(), 1u);
    // Must come before the context is released. The renderer reference belongs to gl as well and
    // is not used after that.
    const Image shot = gl->capture();
    gl.reset();

    // Scene y runs upwards and image rows downwards, so y = 16 is read at row 48.
    const Color4B born = shot.pixel(16, 64 - 16);  // rows from the top
    EXPECT_GE(born.r, 250);
    EXPECT_LE(born.g, 5);
    EXPECT_LE(born.b, 5);
    EXPECT_LE(shot.pixel(48, 64 - 48).r, 5) << "nothing was born where the emitter went";
    // Centred on x = 16, a quad 16 wide covers 8 to 24, so column 26 is outside it.
    EXPECT_LE(shot.pixel(16 + 10, 64 - 16).r, 5) << "the quad is 16 units wide";
}

// A spinning particle looks like a sprite of its picture turned as far, whether its picture is
// round (drawn as an upright quad with turned texture coordinates) or fills its square (drawn as
// a turned quad).
TEST_F(ParticleSystemTest, ASpinningParticleLooksLikeItsPictureTurnedAsFar) {
    // Round: a disc of radius 6 in 16 x 16, red above, blue and green below, so its turn shows.
    render_test::writeRgbaPng(assetFile("round.png"), 16, 16, [](int x, int y) {
        // Measures from the pixel's centre to the middle of the picture at (8, 8). In row 8, x = 2
        // gives 30.25 + 0.25 = 30.5, inside 6 * 6 = 36, while x = 1 gives 42.5 and stays
        // transparent.
        const float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
        if (dx * dx + dy * dy > 36) return Color4B{0, 0, 0, 0};
        return y < 8 ? Color4B{255, 0, 0, 255}
                     : (x < 8 ? Color4B{0, 0, 255, 255} : Color4B{0, 255, 0, 255});
    });
    // Square: the same colours in quadrants, out to the corners.
    render_test::writeRgbaPng(assetFile("square.png"), 16, 16, [](int x, int y) {
        return y < 8 ? Color4B{255, 0, 0, 255}
                     : (x < 8 ? Color4B{0, 0, 255, 255} : Color4B{0, 255, 0, 255});
    });
    struct Case {
        const char* picture;
        bool round;
        const char* spin;  // degrees a second
    };
    // None of these turns comes near a multiple of 90 degrees after one second: 200 leaves 20 over
    // and -118 leaves -28, so a missing or reversed turn would show.
    const Case cases[] = {{"round.png", true, "37"},   {"round.png", true, "-118"},
                          {"round.png", true, "200"},  {"round.png", true, "-71"},
                          {"square.png", false, "37"}, {"square.png", false, "-118"}};
    const std::string white =
        "<array><real>1</real><real>1</real><real>1</real><real>1</real></array>";
    auto gl = HeadlessGl::create(64, 64);
    ASSERT_TRUE(gl) << "no headless GL ES 2 context on this machine";
    Renderer& renderer = gl->renderer();
    renderer.setDesignSize({64, 64});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picture << " spinning " << c.spin);
        EXPECT_EQ(TextureCache::instance().load(c.picture)->isRound(), c.round);
        // The same file name is rewritten for each case. A maximum of one particle, at rest and
        // with a constant size of 32, gives exactly one quad to compare.
        writeFile(
            "spin.plist",
            plist(std::string("<key>texture</key><string>") + c.picture +
                  "</string><key>maxParticles</key><integer>1</integer>"
                  "<key>emissionRate</key><real>100</real><key>life</key><real>10</real>"
                  "<key>speed</key><real>0</real><key>startSize</key><real>32</real>"
                  "<key>endSize</key><real>32</real><key>spin</key><real>" +
                  c.spin + "</real><key>startColor</key>" + white + "<key>endColor</key>" + white));
        ParticleSystem* system = ParticleSystem::create("spin.plist");
        system->setPosition(31.4f, 32.7f);
        layer->addChild(system);
        frames(1.0f);
        ASSERT_EQ(system->particleCount(), 1u);
        // Taken by value, like the quad below, because both are still needed after the system has
        // been removed.
        const float turn = system->emitter().particles().front().rotation;
        ASSERT_GT(std::abs(std::fmod(turn, 90.0f)), 10.0f) << "a turn that shows";
        const Quad quad = system->particleQuad(0);
        // Exact equality is meant: the left corners share x and the lower ones share y only when
        // the quad itself has not been turned.
        const bool upright = quad.corners[0].position.x == quad.corners[2].position.x &&
                             quad.corners[0].position.y == quad.corners[1].position.y;
        EXPECT_EQ(upright, c.round);
        if (upright) {
            // A software driver fills the quad as one rectangle only when its texture
            // coordinates change by exactly the same along opposite sides.
            const QuadVertex* k = quad.corners;
            EXPECT_EQ(k[1].u - k[0].u, k[3].u - k[2].u);
            EXPECT_EQ(k[1].v - k[0].v, k[3].v - k[2].v);
            EXPECT_EQ(k[2].u - k[0].u, k[3].u - k[1].u);
            EXPECT_EQ(k[2].v - k[0].v, k[3].v - k[1].v);
        }

        renderer.beginFrame();
        scene->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        const Image particle = gl->capture();
        // The particle must be gone before the sprite is drawn, or the reference picture would
        // contain both.
        system->removeFromParent(true);

        Sprite* sprite = Sprite::create(c.picture);
        // Uses the centre of the drawn quad, so the comparison concerns turn and picture and not
        // how the particle got its place.
        sprite->setPosition((quad.corners[0].position + quad.corners[3].position) * 0.5f);
        sprite->setRotation(turn);
        // 16 x 16 doubled matches the particle size of 32.
        sprite->setScale(2);
        layer->addChild(sprite);
        renderer.beginFrame();
        scene->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        const Image reference = gl->capture();
        sprite->removeFromParent(true);

        // The loop indexes both images by the first one's size, so a mismatch has to stop the test
        // here.
        ASSERT_EQ(particle.pixels.size(), reference.pixels.size());
        int worst = 0, lit = 0;
        for (std::size_t i = 0; i < particle.pixels.size(); ++i) {
            worst = std::max(worst, std::abs(int(particle.pixels[i]) - int(reference.pixels[i])));
            // Every fourth byte is alpha and is skipped. Each of the pure colours lights one
            // channel, so lit roughly counts coloured pixels: the disc of radius 12 covers about
            // 452 and the square 1024, both clear of the 300 asked for.
            if (i % 4 != 3 && reference.pixels[i] > 128) ++lit;
        }
        EXPECT_LE(worst, 2);
        EXPECT_GT(lit, 300) << "the picture must be on screen for the comparison to mean anything";
    }
    gl.reset();
}

}  // namespace
}  // namespace engine::testing
