// The runtime: each run starts from nothing, ends everything it made, and a program that asks for
// a service outside one stops with a line naming it.
#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/ref.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite_frame.h"
#include "engine/storage/file_system.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

// A running scene whose node has a timer, an action and a listener, as a scene mid-game does.
void playAScene() {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->after(10, [](float) {});
    layer->run(repeatForever(rotateBy(1, 90)));
    EventDispatcher::instance().addListener(TouchListener::create(), layer);
    SceneManager::instance().runFirstScene(scene);
    SceneManager::instance().frame(1.0f / 60);
}

}  // namespace

TEST(RuntimeTest, EndingItEndsTheRunningSceneAndEverythingItsNodesHeld) {
    const std::size_t before = Ref::liveCount();
    {
        Runtime runtime;
        playAScene();
        Image image;
        image.width = image.height = 2;
        image.pixels.assign(16, 255);
        Texture* texture = Texture::create(image);
        SpriteFrameCache::instance().add("frame", SpriteFrame::create(texture, Rect(0, 0, 1, 1)));
        EXPECT_GT(Ref::liveCount(), before);
    }
    EXPECT_EQ(Ref::liveCount(), before) << "the runtime left objects alive";
}

TEST(RuntimeTest, AFreshRuntimeStartsFromNothing) {
    testing_support::TempFolder data;
    {
        Runtime runtime;
        FileSystem::instance().setAssetRoot(data.path());
        FileSystem::instance().setWritableFolder(data.path());
        StoredSettings::instance().setInteger("unsaved", 7);
        AudioEngine::instance().useBackend("recorder");
        playAScene();
        SceneManager::instance().stopLoop();
    }
    Runtime runtime;
    EXPECT_EQ(FileSystem::instance().assetRoot(), "");
    EXPECT_EQ(SceneManager::instance().runningScene(), nullptr);
    EXPECT_TRUE(SceneManager::instance().loopRunning());
    EXPECT_EQ(EventDispatcher::instance().listenerCount(), 0u);
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    EXPECT_EQ(AudioEngine::instance().backendName(), "silent");
    // What was set but never flushed went with the old run.
    FileSystem::instance().setWritableFolder(data.path());
    EXPECT_EQ(StoredSettings::instance().integer("unsaved", -1), -1);
}

using RuntimeDeathTest = ::testing::Test;

TEST_F(RuntimeDeathTest, AServiceAskedForOutsideARuntimeStopsTheProgramNamingIt) {
    EXPECT_DEATH(SceneManager::instance(), "no engine::Runtime running.*SceneManager");
    EXPECT_DEATH(
        {
            Runtime runtime;
            Runtime second;
        },
        "second time.*AutoreleasePool");
}
