// A whole game played on damaged ground: a copy of the assets a test breaks first, and the way
// from the title through both scenes to the photo and home again.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/support/temp_folder.h"

class HelloWorld;
class Ozi_MakeUp;
class Ozi_DressUp;

namespace engine {
class Node;
}

namespace faults {

// A private copy of the generated asset folder; the originals are never touched.
class DamagedAssets {
  public:
    DamagedAssets();
    const std::string& folder() const { return copy_.path(); }
    void remove(std::string_view name) const;
    void truncate(std::string_view name) const;  // keeps the first half of the file
    void overwrite(std::string_view name, std::string_view bytes) const;

  private:
    testing_support::TempFolder copy_;
};

class FaultRun : public ::testing::Test {
  protected:
    void TearDown() override;

    // The game on the damaged copy, launched, drawing real frames; the harness is made with these
    // options.
    // `beforeLaunch` runs once the harness stands, as the host's own set-up would.
    ::testing::AssertionResult launch(gametest::HarnessOptions options = {},
                                      const std::function<void()>& beforeLaunch = {});
    gametest::GameHarness& game() { return *game_; }

    // ---- the way through the game; each step fails with what it found instead ---------------
    ::testing::AssertionResult titleButtonsArrive();  // the title's entry animations are over
    ::testing::AssertionResult playFromTitle();       // title -> make-up scene
    ::testing::AssertionResult makeUpEveryCategory(int item = 2);
    ::testing::AssertionResult nextToDressUp();      // make-up -> dress-up scene
    ::testing::AssertionResult putOnHair(int item);  // the first category of the dress-up scene
    ::testing::AssertionResult openShowcase();
    ::testing::AssertionResult takePhoto();
    ::testing::AssertionResult sharePhoto();
    ::testing::AssertionResult switchShowcaseBackground();
    ::testing::AssertionResult goHome();  // dress-up home button -> title
    // Everything from a freshly launched title to the title again, photo and share included.
    ::testing::AssertionResult playWholeGame();
    // A second of frames runs and the scene's actions go on moving.
    ::testing::AssertionResult framesKeepRunning();

    // Presses a node at the centre of its bounding box, wherever its parent is.
    void tapNode(const engine::Node* node);

    HelloWorld* title() const;  // null unless that scene is running
    Ozi_MakeUp* makeUp() const;
    Ozi_DressUp* dressUp() const;

    // Every log line, of any tag, that mentions `needle`.
    std::vector<std::string> linesNaming(std::string_view needle) const;
    std::vector<std::string> hostMethods() const;  // "host" events, in order
    std::vector<std::string> effects() const;      // "effect" files, in order

    DamagedAssets assets;

  private:
    ::testing::AssertionResult expectScene(const char* name) const;
    std::unique_ptr<gametest::GameHarness> game_;
};

}  // namespace faults
