// A scene to put controls in, a private asset folder with pictures and files, and the log lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/image.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_system.h"

namespace engine::testing {

class ControlsTest : public ::testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        assets_ = std::filesystem::temp_directory_path() /
                  ("controls_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets_);
        FileSystem::instance().setAssetRoot(assets_.string());
        setLogToStderr(false);
        setLogSink([this](LogPriority, std::string_view, std::string_view text) {
            logLines.emplace_back(text);
        });
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        SceneManager::instance().runFirstScene(scene);
    }

    void TearDown() override {
        setLogSink({});
        setLogToStderr(true);
        std::filesystem::remove_all(assets_);
    }

    // A flat picture of `width` × `height` pixels in the asset folder.
    void writePicture(const std::string& name, int width, int height) {
        Image image;
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
        ASSERT_TRUE(savePng(image, assetFile(name)));
    }

    std::string assetFile(const std::string& name) const { return (assets_ / name).string(); }

    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(assets_ / name, std::ios::binary) << text;
    }

    // Touches in design units (no view: pixels and design units are the same numbers).
    static void touch(TouchPhase phase, Vec2 at) {
        EventDispatcher::instance().dispatchTouch(phase, 0, at);
    }
    static void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) SceneManager::instance().frame(1.0f / 60);
    }

    std::size_t linesMentioning(const std::string& text) const {
        std::size_t n = 0;
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    std::vector<std::string> logLines;

  private:
    std::filesystem::path assets_;
};

}  // namespace engine::testing
