// A running make-up scene on the headless platform, driven by touches and the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "scenes/makeup/ozi_makeup.h"
#include "tests/support/game_harness.h"

class MakeupScene : public ::testing::Test {
  protected:
    MakeupScene();
    ~MakeupScene() override;
    void SetUp() override;
    void TearDown() override;

    // A freshly launched game on a screen of that many pixels, with a new make-up scene running;
    // `keepGlobals` carries the globals over from the run before, as a second visit would.
    void start(int pixelWidth, int pixelHeight, bool keepGlobals = false);
    Ozi_MakeUp& scene() { return *scene_; }

    // Points in the scene layer's units (design units, y up).
    void touchDown(engine::Vec2 point);
    void touchMove(engine::Vec2 point);
    void touchUp(engine::Vec2 point);
    void tap(engine::Vec2 point);            // down, one frame, up
    void tapNode(const engine::Node* node);  // at the centre of its bounding box
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds);
    void pressBack();
    void advance(float seconds);  // whole frames of 1/60 s
    void frame();

    // The layer of the running scene, by its name ("Ozi_MakeUp", "HelloWorld", "Ozi_DressUp").
    std::string runningLayerName() const;

    std::vector<std::string> effects() const;   // files played since the last clearEvents()
    std::vector<std::string> logLines() const;  // the scene's own debug lines
    const std::vector<gametest::Event>& events() const { return harness_->events(); }
    void clearEvents();
    int hostCalls(const std::string& method) const;

    // The reference-frame point of a node's position (divided by the scene's scale factors).
    engine::Vec2 referencePosition(const engine::Node* node) const;

  private:
    engine::Vec2 toPixels(engine::Vec2 layerPoint) const;

    std::unique_ptr<gametest::GameHarness> harness_;
    Ozi_MakeUp* scene_ = nullptr;
};

// The scene running on the reference screen of 768 x 1024 pixels.
class MakeupPlay : public MakeupScene {
  protected:
    void SetUp() override {
        MakeupScene::SetUp();
        start(768, 1024);
    }
    // Opens the category whose button is in the middle of the carousel.
    void openCategory(engine::Node* desk) { tapNode(desk); }
    // Taps a carousel arrow and waits out the move and the pause of input.
    void stepCarousel(engine::Node* button) {
        tapNode(button);
        advance(1.05f);
    }
};

// True when two floats agree to within a hundredth of a unit.
inline bool near(float a, float b) {
    return a - b < 0.01f && b - a < 0.01f;
}
