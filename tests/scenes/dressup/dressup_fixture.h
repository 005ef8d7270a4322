// A running dress-up scene on the headless platform, driven by touches and the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "scenes/dressup/ozi_dressup.h"
#include "tests/support/game_harness.h"

using dressup::CategoryNodes;

class DressupScene : public ::testing::Test {
  protected:
    void TearDown() override;

    // A freshly launched game with a new dress-up scene running at once (no fade). `makeUp` runs
    // between the launch and the build: it sets the globals the make-up scene would have left.
    void start(gametest::HarnessOptions options = {}, const std::function<void()>& makeUp = {});
    // The same game builds a new dress-up scene again, as a later visit would.
    void revisit();
    Ozi_DressUp& scene() { return *scene_; }
    gametest::GameHarness& harness() { return *harness_; }

    // Points in the scene layer's units (design units, y up).
    void tap(engine::Vec2 layerPoint);
    void tapNode(const engine::Node* node);  // at the centre of its bounding box
    void drag(engine::Vec2 from, engine::Vec2 to, int frames);
    void advance(double seconds);

    // The running scene's category of that openCategory code.
    CategoryNodes& categoryWithCode(int code);
    // Opens a category through its button, switching the button page first when it is elsewhere.
    void openCategory(const CategoryNodes& category);
    // Opens the category, pages to the item and taps its thumbnail.
    void putOn(const CategoryNodes& category, int item);

    std::vector<std::string> effects() const;   // files played since the last clearEvents()
    std::vector<std::string> logLines() const;  // the scene's own debug lines
    std::vector<float> reportedHues() const;    // values of the slider's log lines, in order
    std::vector<std::string> hostMethods() const;
    std::string runningLayerName() const;

    // A node's place in the reference frame (divided by the scene's scale factors).
    engine::Vec2 referencePosition(const engine::Node* node) const;
    // Whether the node stands at that reference point, to float precision at its size.
    ::testing::AssertionResult isAt(const engine::Node* node, engine::Vec2 reference) const;

  private:
    void buildScene();

    std::unique_ptr<gametest::GameHarness> harness_;
    Ozi_DressUp* scene_ = nullptr;
};

// True when two floats agree to within a thousandth.
inline bool near(float a, float b) {
    return a - b < 0.001f && b - a < 0.001f;
}
