// The photo taken while the writable folder cannot be made: the photo step says so, the host is
// still asked, and the game goes on to the next photo and home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/file_system.h"
#include "engine/storage/stored_settings.h"
#include "tests/faults/fault_run.h"

namespace faults {
namespace {

using Methods = std::vector<std::string>;

class PhotoFault : public FaultRun {
  protected:
    ::testing::AssertionResult reachShowcase() {
        for (auto result : {titleButtonsArrive(), playFromTitle(), makeUpEveryCategory(),
                            nextToDressUp(), openShowcase()})
            if (!result) return result;
        return ::testing::AssertionSuccess();
    }
};

// A folder whose path runs through a regular file cannot be created by anyone, root included.
TEST_F(PhotoFault, AWritableFolderThatCannotBeMadeIsNamedAndTheHostIsStillAsked) {
    gametest::HarnessOptions options;
    options.javaHost = true;
    ASSERT_TRUE(launch(options));
    ASSERT_TRUE(reachShowcase());
    const std::string settingsBefore = engine::StoredSettings::instance().filePath();
    std::ifstream settings(settingsBefore);
    const std::string settingsText{std::istreambuf_iterator<char>(settings), {}};

    const std::string blocker = game().writableFolder() + "/not-a-folder";
    std::ofstream(blocker) << "a plain file";
    engine::FileSystem::instance().setWritableFolder(blocker + "/data");
    game().clearEvents();

    ASSERT_TRUE(takePhoto());
    EXPECT_TRUE(game().events("file").empty());
    EXPECT_FALSE(linesNaming("photo could not be saved").empty());
    EXPECT_FALSE(linesNaming(blocker + "/data").empty()) << "the folder is named";
    ASSERT_TRUE(sharePhoto());
    EXPECT_EQ(hostMethods(), (Methods{"SaveImageAndroidJNI", "shareGame"}));
    ASSERT_EQ(game().events("host").size(), 2u);
    EXPECT_EQ(game().events("host")[0].text("args"), "true");
    EXPECT_TRUE(framesKeepRunning());

    // Once the folder is back, the next photo is written, and the stored settings were never
    // touched.
    engine::FileSystem::instance().setWritableFolder(game().writableFolder());
    ASSERT_TRUE(takePhoto());
    EXPECT_EQ(game().events("file").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(game().writableFolder() + "/Image_Save.png"));
    std::ifstream after(settingsBefore);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), settingsText);
    EXPECT_TRUE(goHome());
}

}  // namespace
}  // namespace faults
