// A fresh headless engine for each test, with a running scene and one layer on request.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/trace.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace enginetest {

// A trace event as the event log would keep it, with its fields turned into text.
struct TracedEvent {
    std::string type;
    std::vector<std::pair<std::string, engine::TraceValue>> fields;

    const engine::TraceValue* field(const std::string& key) const {
        for (auto& f : fields) {
            if (f.first == key) return &f.second;
        }
        return nullptr;
    }
    std::string text(const std::string& key) const {
        auto* v = field(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
    }
    // NaN when the field is missing or not a number, so no comparison with it holds.
    double number(const std::string& key) const {
        auto* v = field(key);
        return v && std::holds_alternative<double>(*v) ? std::get<double>(*v)
                                                       : std::numeric_limits<double>::quiet_NaN();
    }
};

class EngineTest : public ::testing::Test {
  protected:
    explicit EngineTest(int pixelWidth = 768, int pixelHeight = 1024)
        : platform_(options(pixelWidth, pixelHeight)) {
        engine::setLogToStderr(false);
        engine::setTraceSink([this](const char* type, std::span<const engine::TraceField> fields) {
            TracedEvent e{type, {}};
            for (auto& f : fields) e.fields.emplace_back(f.key, f.value);
            events_.push_back(std::move(e));
        });
        engine::SceneManager::instance().setDesignResolution(768, 1024,
                                                             engine::ResolutionPolicy::FixedHeight);
    }
    ~EngineTest() override {
        engine::setTraceSink({});
        engine::setLogToStderr(true);
    }

    // A running scene holding one layer; both owned by the scene graph.
    void runScene() {
        scene_ = engine::Scene::create();
        layer_ = engine::Layer::create();
        scene_->addChild(layer_);
        engine::SceneManager::instance().runFirstScene(scene_);
    }

    std::vector<TracedEvent> eventsOfType(const std::string& type) const {
        std::vector<TracedEvent> out;
        for (auto& e : events_) {
            if (e.type == type) out.push_back(e);
        }
        return out;
    }

    static engine::PlatformOptions options(int w, int h) {
        engine::PlatformOptions o;
        o.pixelWidth = w;
        o.pixelHeight = h;
        return o;
    }

    engine::Runtime runtime_;  // first made, last gone: a fresh engine for each test
    engine::HeadlessPlatform platform_;
    engine::Scene* scene_ = nullptr;
    engine::Layer* layer_ = nullptr;
    std::vector<TracedEvent> events_;
};

}  // namespace enginetest
