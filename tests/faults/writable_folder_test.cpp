// A writable folder that cannot be made, from the launch on or just for a photo, and a disk that
// fills up under the photo: each write says so, the host is still asked but never handed an older
// photo, and the game goes on to the next photo and home.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/globals.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_system.h"
#include "engine/storage/stored_settings.h"
#include "tests/faults/fault_run.h"
#include "tests/support/temp_folder.h"

namespace faults {
namespace {

using Methods = std::vector<std::string>;

class WritableFolderFault : public FaultRun {
  protected:
    void TearDown() override {
        engine::setWriteFault({});
        FaultRun::TearDown();
    }
    ::testing::AssertionResult reachShowcase() {
        for (auto result : {titleButtonsArrive(), playFromTitle(), makeUpEveryCategory(),
                            nextToDressUp(), openShowcase()})
            if (!result) return result;
        return ::testing::AssertionSuccess();
    }
};

// A folder whose path runs through a regular file cannot be created by anyone, root included.
TEST_F(WritableFolderFault, AWritableFolderThatCannotBeMadeIsNamedAndTheHostIsStillAsked) {
    gametest::HarnessOptions options;
    options.javaHost = true;
    ASSERT_TRUE(launch(options));
    ASSERT_TRUE(reachShowcase());
    const std::string settingsBefore = engine::StoredSettings::instance().filePath();
    const std::string settingsText = testing_support::readFile(settingsBefore);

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
    EXPECT_EQ(testing_support::readFile(settingsBefore), settingsText);
    EXPECT_TRUE(goHome());
}

TEST_F(WritableFolderFault, APhotoCutOffByAFullDiskLeavesNoOlderPhotoForTheHost) {
    gametest::HarnessOptions options;
    options.javaHost = true;
    ASSERT_TRUE(launch(options));
    ASSERT_TRUE(reachShowcase());
    ASSERT_TRUE(takePhoto());
    const std::string photo = game().writableFolder() + "/Image_Save.png";
    ASSERT_TRUE(std::filesystem::exists(photo));

    engine::setWriteFault(
        [](const std::string& path) { return path.ends_with("/Image_Save.png") ? ENOSPC : 0; });
    game().clearEvents();
    ASSERT_TRUE(takePhoto());
    ASSERT_TRUE(sharePhoto());
    EXPECT_EQ(hostMethods(), (Methods{"SaveImageAndroidJNI", "shareGame"}));
    EXPECT_TRUE(game().events("file").empty());
    EXPECT_FALSE(std::filesystem::exists(photo)) << "the host would take the older photo";
    EXPECT_EQ(linesNaming("No space left on device").size(), 2u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game().writableFolder()), {}), 1)
        << "only the settings file is left: no temporary file";
    EXPECT_TRUE(framesKeepRunning());

    engine::setWriteFault({});
    ASSERT_TRUE(takePhoto());
    EXPECT_TRUE(std::filesystem::exists(photo));
    EXPECT_TRUE(goHome());
}

// From the first launch on: the first run cannot be recorded, which is said, and is remembered in
// memory for the rest of the run.
TEST_F(WritableFolderFault, AWritableFolderThatCannotBeMadeAtLaunchStillPlaysTheWholeGame) {
    gametest::HarnessOptions options;
    options.javaHost = true;
    testing_support::TempFolder elsewhere;
    const std::string blocker = elsewhere.file("not-a-folder");
    elsewhere.write("not-a-folder", "a plain file");
    ASSERT_TRUE(launch(
        options, [&] { engine::FileSystem::instance().setWritableFolder(blocker + "/data"); }));
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    EXPECT_FALSE(linesNaming("settings: not saved").empty());
    ASSERT_TRUE(playWholeGame());
    EXPECT_TRUE(game().events("file").empty());
    EXPECT_EQ(hostMethods(), (Methods{"showInterstitial", "showInterstitial", "SaveImageAndroidJNI",
                                      "shareGame"}));
    EXPECT_FALSE(std::filesystem::exists(blocker + "/data"));
}

}  // namespace
}  // namespace faults
