// What a frame draws: the visit order of a tree and the fade through black on real pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_gl.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/engine_fixture.h"

using namespace engine;

namespace {

// Logs its name when drawn, and fills the visible area with its colour when it has one.
class Painter : public Node {
  public:
    static Painter* create(std::string name, std::vector<std::string>* log, Color4F fill = {}) {
        auto* p = makeAutoreleased<Painter>();
        p->setName(std::move(name));
        p->log_ = log;
        p->fill_ = fill;
        return p;
    }
    void draw(Renderer& renderer, const AffineTransform&) override {
        if (log_) log_->push_back(name());
        // The rectangle starts at the origin and spans the visible size whatever transform is
        // passed in, so moving or scaling a Painter does not move its fill. A fill with alpha 0
        // draws nothing, which leaves a Painter that can only log.
        if (fill_.a > 0)
            renderer.drawColorRect(Rect({0, 0}, SceneManager::instance().visibleSize()), fill_);
    }

  private:
    std::vector<std::string>* log_ = nullptr;
    Color4F fill_{0, 0, 0, 0};
};

class DrawingTest : public enginetest::EngineTest {};

class NoGame : public Application {
  public:
    bool launchFinished() override { return true; }
};

Scene* paintedScene(Color4F fill) {
    Scene* scene = Scene::create();
    scene->addChild(Painter::create("fill", nullptr, fill));
    return scene;
}

}  // namespace

TEST_F(DrawingTest, VisitDrawsChildrenBelowZeroThenTheNodeThenTheRestAndSkipsHiddenBranches) {
    std::vector<std::string> log;
    Painter* root = Painter::create("root", &log);
    Painter* hidden = Painter::create("hidden", &log);
    hidden->addChild(Painter::create("inside hidden", &log));
    hidden->setVisible(false);
    // The children arrive out of order on purpose, so arrival order alone cannot pass. Sorted they
    // are -3, 0, 1 and 2: "back" comes before the root, "middle" and "front" after it. "hidden"
    // has order 1 and logs nothing, nor does its child, though that child was never hidden itself.
    root->addChild(Painter::create("front", &log), 2);
    root->addChild(Painter::create("back", &log), -3);
    root->addChild(hidden, 1);
    root->addChild(Painter::create("middle", &log), 0);
    Renderer renderer;
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"back", "root", "middle", "front"}));
    // The painters keep a plain pointer to the local log, so the pool is emptied while the log
    // still exists.
    AutoreleasePool::instance().drain();
}

TEST_F(DrawingTest, AFadeDarkensTheOldSceneThenUncoversTheNewOne) {
    PlatformOptions o = options(30, 40);
    o.graphics = headlessGraphics();
    HeadlessPlatform platform(o);
    NoGame game;
    ASSERT_TRUE(platform.launch());
    ASSERT_TRUE(platform.hasGraphics()) << "no headless GL ES 2 context on this machine";
    SceneManager& manager = SceneManager::instance();
    // The window and the design share the proportion 3:4, so fixing the height at 1024 gives a
    // visible width of 1024 * 30 / 40 = 768 and the fill reaches every edge.
    manager.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    Renderer* renderer = manager.renderer();
    ASSERT_NE(renderer, nullptr);
    // Each call reads the screen again, so a value taken before a step says nothing about the
    // picture after it.
    auto centre = [&] { return renderer->readScreen().pixel(15, 20); };

    manager.runFirstScene(paintedScene({1, 1, 1, 1}));
    platform.step(1);
    EXPECT_EQ(centre(), (Color4B{255, 255, 255, 255}));
    manager.replaceScene(paintedScene({0, 1, 0, 1}), 1.0f);

    struct Moment {
        int frames;  // since the fade started
        Color4B expected;
    };
    int done = 0;
    // One second is 60 frames, split into 30 of darkening and 30 of uncovering. At 15 the white is
    // half covered, 255 * 0.5 = 127.5 or about 128; at 30 the screen is black; at 45 the green is
    // half uncovered; at 60 it is full.
    for (Moment m : {Moment{15, {128, 128, 128, 255}}, Moment{30, {0, 0, 0, 255}},
                     Moment{45, {0, 128, 0, 255}}, Moment{60, {0, 255, 0, 255}}}) {
        // The moments count from the start of the fade, but step() takes further frames, so the
        // frames already run are subtracted: 15 each time here.
        platform.step(m.frames - done);
        done = m.frames;
        const Color4B c = centre();
        EXPECT_NEAR(c.r, m.expected.r, 3) << "after " << m.frames << " frames";
        EXPECT_NEAR(c.g, m.expected.g, 3) << "after " << m.frames << " frames";
        EXPECT_NEAR(c.b, m.expected.b, 3) << "after " << m.frames << " frames";
    }
    EXPECT_FALSE(manager.inTransition());
}
