// Two hundred trips through the whole game in one process leave nothing behind: live objects,
// the running scene's nodes and the texture cache are back where the first trip left them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene_manager.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/makeup/ozi_makeup.h"
#include "scenes/title/hello_world.h"
#include "tests/support/game_harness.h"

namespace {

using gametest::GameHarness;

constexpr int kTrips = 200;

struct Level {
    std::size_t liveObjects;
    std::size_t sceneNodes;
    std::size_t cachedTextures;
};

Level measure() {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    return {engine::Ref::liveCount(), scene ? scene->nodeCount() : 0,
            engine::TextureCache::instance().size()};
}

class RoundTrips : public ::testing::Test {
  protected:
    template <class T>
    T* layer() const {
        engine::Scene* scene = engine::SceneManager::instance().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<T*>(scene->children().front().get());
    }

    // A tap at the middle of the node as it stands on screen now.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Rect box = node->parent()->toWorldTransform().apply(node->boundsInParent());
        harness_.tap(harness_.toReference(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}));
    }

    // Until the fade has ended on a scene of that class.
    template <class T>
    T* arrive() {
        for (int i = 0; i < 60 && (engine::SceneManager::instance().inTransition() || !layer<T>());
             ++i)
            harness_.frames(1);
        return layer<T>();
    }

    // Opens the category in the carousel's middle and puts on its first item; an eyelash tap
    // during a blink is ignored by the scene, so it is tried again once the eyes are open.
    void applyFirstItem(Ozi_MakeUp* m, engine::Sprite* desk, engine::Sprite* const (&thumbs)[16],
                        const int& done) {
        tapNode(desk);
        harness_.seconds(0.3);
        for (int attempt = 0; attempt < 3 && done == 0; ++attempt) {
            if (m->eyesClosed) harness_.seconds(0.35);
            tapNode(thumbs[1]);
        }
        ASSERT_EQ(done, 1) << "the item did not go on";
    }

    void trip() {
        // Title: the play button has slid in after 2 s.
        HelloWorld* title = layer<HelloWorld>();
        ASSERT_NE(title, nullptr);
        harness_.seconds(2.1);
        tapNode(title->playButton);

        Ozi_MakeUp* m = arrive<Ozi_MakeUp>();
        ASSERT_NE(m, nullptr);
        engine::Sprite* desks[] = {m->eyeDesk, m->eyeshadowDesk, m->eyelashDesk, m->blushDesk};
        engine::Sprite* const(*thumbs[])[16] = {&m->eyeThumbs, &m->eyeshadowThumbs,
                                                &m->eyelashThumbs, &m->blushThumbs};
        const int* done[] = {&m->eyeDone, &m->eyeshadowDone, &m->eyelashDone, &m->blushDone};
        for (int c = 0; c < 4; ++c) {
            if (c > 0) {
                tapNode(m->phaseNextButton);
                harness_.seconds(1.05);  // the carousel's move, while the scene ignores touches
            }
            applyFirstItem(m, desks[c], *thumbs[c], *done[c]);
            if (HasFatalFailure()) return;
        }
        tapNode(m->nextSceneButton);

        Ozi_DressUp* d = arrive<Ozi_DressUp>();
        ASSERT_NE(d, nullptr);
        tapNode(d->doneButton);
        tapNode(d->cameraButton);
        d->HomeMethod(nullptr);
        ASSERT_NE(arrive<HelloWorld>(), nullptr);
        harness_.frames(1);
    }

    GameHarness harness_{[] {
        gametest::HarnessOptions options;
        options.graphics = true;
        return options;
    }()};
};

TEST_F(RoundTrips, TwoHundredTripsToThePhotoAndHomeKeepEveryCountAtTheFirstTripsLevel) {
    ASSERT_TRUE(harness_.launch());
    // The screen itself need not be drawn between the steps; the photo still draws the scene.
    engine::SceneManager::instance().setDrawing(false);

    trip();
    ASSERT_FALSE(HasFatalFailure());
    const Level first = measure();
    ASSERT_EQ(harness_.events("file").size(), 1u) << "the first trip took no photo";

    for (int t = 2; t <= kTrips; ++t) {
        trip();
        ASSERT_FALSE(HasFatalFailure()) << "trip " << t;
        const Level now = measure();
        ASSERT_EQ(now.liveObjects, first.liveObjects) << "live objects grew by trip " << t;
        ASSERT_EQ(now.sceneNodes, first.sceneNodes) << "the title's nodes grew by trip " << t;
        ASSERT_EQ(now.cachedTextures, first.cachedTextures) << "the cache grew by trip " << t;
    }
    EXPECT_EQ(harness_.events("file").size(), static_cast<std::size_t>(kTrips));
    EXPECT_EQ(harness_.events("scene").size(), static_cast<std::size_t>(3 * kTrips + 1));
}

}  // namespace
