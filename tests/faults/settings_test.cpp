// A settings file spoiled before launch, and a flush cut off by a crash: the game starts as on a
// first run, says so once, and the file on disk is always whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/globals.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/stored_settings.h"
#include "tests/faults/fault_run.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace faults {
namespace {

constexpr const char* kFirstRunKey = "ONE_TIME_LOAD_KEY";

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct SpoiledSettings {
    const char* name;
    std::string bytes;
};

void PrintTo(const SpoiledSettings& c, std::ostream* out) {
    *out << c.name;
}

const SpoiledSettings kSpoiled[] = {
    {"BinaryNoise", std::string("\x89PNG\0\xff\xfe garbage\n", 16)},
    {"CutMidLine", "makeover-settings 1\nONE_TIME_LOAD_KEY="},
    {"SomeoneElsesFormat", "ONE_TIME_LOAD_KEY=1\n"},
    {"Empty", ""},
};

class SettingsFault : public FaultRun {
  protected:
    void TearDown() override {
        engine::setInterruptBeforeRename({});
        FaultRun::TearDown();
    }
    std::string settingsFile() const {
        return const_cast<SettingsFault*>(this)->game().writableFolder() + "/" +
               engine::StoredSettings::kFileName;
    }
    // The values the file on disk holds, or a failure when it is not a whole settings file.
    ::testing::AssertionResult fileHoldsFirstRun() const {
        std::map<std::string, int, std::less<>> values;
        const std::string text = testing_support::readFile(settingsFile());
        if (!engine::decodeSettings(text, values))
            return ::testing::AssertionFailure() << "the file is not whole: \"" << text << "\"";
        if (values[kFirstRunKey] != 1)
            return ::testing::AssertionFailure() << kFirstRunKey << " is " << values[kFirstRunKey];
        return ::testing::AssertionSuccess();
    }
    std::size_t settingsLines() { return linesNaming(engine::StoredSettings::kFileName).size(); }
};

class SpoiledSettingsRun : public SettingsFault,
                           public ::testing::WithParamInterface<SpoiledSettings> {};

TEST_P(SpoiledSettingsRun, CountAsAFirstRunSaidOnceAndTheNextFlushRepairsTheFile) {
    ASSERT_TRUE(launch());
    writeFile(settingsFile(), GetParam().bytes);

    ASSERT_TRUE(game().relaunch());
    EXPECT_EQ(game().sceneName(), "HelloWorld");
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    EXPECT_EQ(settingsLines(), 1u);
    ASSERT_EQ(game().events("settings").size(), 2u) << "a first run records itself and flushes";
    EXPECT_EQ(game().events("settings")[1].text("op"), "flush");
    EXPECT_TRUE(fileHoldsFirstRun());

    // The repaired file reads cleanly: a later launch writes nothing and complains of nothing.
    ASSERT_TRUE(game().relaunch());
    EXPECT_TRUE(game().events("settings").empty());
    EXPECT_EQ(settingsLines(), 0u);
    EXPECT_TRUE(titleButtonsArrive());
    EXPECT_TRUE(playFromTitle());
}

INSTANTIATE_TEST_SUITE_P(Faults, SpoiledSettingsRun, ::testing::ValuesIn(kSpoiled),
                         testing_support::NamedAfterRow());

// A crash between writing the new file and renaming it over the old one: the old file is still
// there byte for byte, and the game that could not save goes on.
TEST_F(SettingsFault, AFlushCutOffByACrashLeavesTheOldFileWholeAndTheGameGoesOn) {
    ASSERT_TRUE(launch());
    const std::string spoiled = "makeover-settings 1\nONE_TIME_LOAD_KEY=";
    writeFile(settingsFile(), spoiled);
    int interrupted = 0;
    engine::setInterruptBeforeRename([&](const std::string& path) {
        interrupted += path == settingsFile();
        return true;
    });

    ASSERT_TRUE(game().relaunch());
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(testing_support::readFile(settingsFile()), spoiled);
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    EXPECT_FALSE(game().logTexts("engine").empty());
    ASSERT_TRUE(playWholeGame());

    // The next launch without a crash finishes the job.
    engine::setInterruptBeforeRename({});
    ASSERT_TRUE(game().relaunch());
    EXPECT_TRUE(fileHoldsFirstRun());
}

}  // namespace
}  // namespace faults
