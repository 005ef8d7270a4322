// Stored integers: reading, flushing, surviving a crash mid-flush and a broken file.
#include "engine/storage/stored_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/runtime/runtime.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"

using engine::StoredSettings;
using testing_support::TempFolder;
using testing_support::TraceCapture;

namespace {

// The settings are reached through one shared instance, so each test points it at a temporary
// folder of its own and reloads. Members are destroyed in reverse order, so runtime_, declared
// first, outlives the folder and the capture.
class Settings : public testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        // The folder has to be set before the reload, or values from the previous folder could be
        // picked up.
        engine::FileSystem::instance().setWritableFolder(data.path());
        settings().reload();
    }
    void TearDown() override {
        // The hook is global to the engine. Clearing it here also covers a test that stopped at a
        // failed ASSERT, which would otherwise make later flushes fail.
        engine::setInterruptBeforeRename({});
        settings().reload();
    }
    static StoredSettings& settings() { return StoredSettings::instance(); }
    std::string file() const { return data.read(StoredSettings::kFileName); }

    TempFolder data;
    TraceCapture capture;
};

TEST_F(Settings, AMissingFileReadsZeroOrTheGivenDefaultAndLogsNothing) {
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 0);
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY", 7), 7);
    // A missing file is the ordinary first start, unlike a broken one, which does get a log line.
    EXPECT_TRUE(capture.logLines.empty());
}

TEST_F(Settings, AFlushedValueIsReadBackAfterReloading) {
    settings().setInteger("ONE_TIME_LOAD_KEY", 1);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so a
    // plain minus sign would act on a wider type.
    settings().setInteger("negative", -2147483647 - 1);
    ASSERT_TRUE(settings().flush());
    // Without the reload the checks below could be met from memory and would say nothing about the
    // file.
    settings().reload();
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 1);
    EXPECT_EQ(settings().integer("negative"), -2147483647 - 1);
    // Nothing but the settings file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
}

TEST_F(Settings, TheValuesFollowTheWritableFolderWhenItMoves) {
    settings().setInteger("ONE_TIME_LOAD_KEY", 1);
    ASSERT_TRUE(settings().flush());
    TempFolder other;
    // There is no reload after either move: the read itself has to notice that the folder changed.
    // The empty folder gives 0, and moving back gives the flushed 1 again.
    engine::FileSystem::instance().setWritableFolder(other.path());
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 0);
    engine::FileSystem::instance().setWritableFolder(data.path());
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 1);
}

TEST_F(Settings, AValueSetButNeverFlushedIsNotOnDisk) {
    settings().setInteger("ONE_TIME_LOAD_KEY", 1);
    // A set value lives only in memory until a flush, so reloading discards it.
    settings().reload();
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 0);
}

TEST_F(Settings, SetAndFlushAreTraced) {
    settings().setInteger("ONE_TIME_LOAD_KEY", 1);
    settings().flush();
    auto events = capture.ofType("settings");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<std::string>(events[0].fields["op"]), "set");
    EXPECT_EQ(std::get<std::string>(events[0].fields["key"]), "ONE_TIME_LOAD_KEY");
    EXPECT_EQ(std::get<std::int64_t>(events[0].fields["value"]), 1);
    // A flush concerns the whole file, so its event carries no key or value.
    EXPECT_EQ(events[1].keys, std::vector<std::string>{"op"});
    EXPECT_EQ(std::get<std::string>(events[1].fields["op"]), "flush");
}

TEST_F(Settings, AFlushInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
    settings().setInteger("ONE_TIME_LOAD_KEY", 1);
    ASSERT_TRUE(settings().flush());
    const std::string before = file();

    settings().setInteger("ONE_TIME_LOAD_KEY", 2);
    // Returning true stops the flush just before the rename, the step that would put the new text
    // in place of the old.
    engine::setInterruptBeforeRename([](const std::string&) { return true; });
    EXPECT_FALSE(settings().flush());
    EXPECT_EQ(file(), before);
    // The last event is still the set of 2, because a flush that fails is not traced.
    EXPECT_EQ(std::get<std::string>(capture.ofType("settings").back().fields["op"]), "set");

    engine::setInterruptBeforeRename({});
    // Memory holds 2 and the file holds 1, so the reload shows which of them survived.
    settings().reload();
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 1);
    // The half-done flush is simply redone by the next one.
    settings().setInteger("ONE_TIME_LOAD_KEY", 3);
    ASSERT_TRUE(settings().flush());
    settings().reload();
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 3);
}

TEST_F(Settings, ABrokenFileReadsAsEmptyWithOneLogLineAndTheNextFlushRepairsIt) {
    // One bad line spoils the whole file. Nothing is salvaged, not even where A=1 stands readable
    // before a second A or under a header with another number.
    const std::string broken[] = {
        "garbage",
        "",
        "makeover-settings 2\nA=1\n",
        "makeover-settings 1\nA=1",  // torn: the last line never ended
        "makeover-settings 1\nA=\n",
        "makeover-settings 1\nA=1x\n",
        "makeover-settings 1\nA=99999999999\n",  // out of range
        "makeover-settings 1\nA=1\nA=2\n",       // a key twice
        "makeover-settings 1\nno separator\n",
        "makeover-settings 1\nA%4=1\n",  // cut-off escape
        std::string("makeover-settings 1\nA\0=1\n", 24),
    };
    for (const auto& text : broken) {
        // PrintToString shows line breaks and other control characters as escapes, so a failing
        // row can be recognised.
        SCOPED_TRACE(testing::PrintToString(text));
        data.write(StoredSettings::kFileName, text);
        // The capture is emptied before the reload so that the counts below belong to this row
        // alone.
        capture.clear();
        settings().reload();
        // The default of -1 occurs in no row, so getting it back proves the key is absent and was
        // not read as 0 or 1.
        EXPECT_EQ(settings().integer("A", -1), -1);
        EXPECT_EQ(settings().integer("B", -1), -1);
        // Two reads have been made by now, yet the broken file is reported once and not once per
        // read.
        EXPECT_EQ(capture.logsMentioning("settings"), 1);

        settings().setInteger("B", 5);
        ASSERT_TRUE(settings().flush());
        settings().reload();
        EXPECT_EQ(settings().integer("B"), 5);
        EXPECT_EQ(capture.logsMentioning("settings"), 1);  // the repaired file reads cleanly
    }
}

TEST_F(Settings, KeysWithAwkwardCharactersRoundTripWithoutBreakingTheFile) {
    // These keys hold the format's own characters: the separator, the line end and the escape
    // sign. "%41" already looks like an escape and must come back unchanged. The b after the
    // two-byte letter is written \x62 because a plain b would be taken as one more hex digit, and
    // the key with a zero byte needs its length given or it would end there.
    const std::string keys[] = {"a=b",
                                "line\nbreak",
                                "100%",
                                " spaced key ",
                                "tab\there",
                                "k\xc3\xbc\x62",
                                "%41",
                                "",
                                std::string("nul\0byte", 8)};
    // Each key gets its own number, 1 to 9, so two keys that were swapped or merged would show.
    int value = 0;
    for (const auto& key : keys) settings().setInteger(key, ++value);
    settings().setInteger("plain", 42);
    ASSERT_TRUE(settings().flush());

    // One line for the header and one a key: no key spilled over a line.
    const std::string text = file();
    // Nine awkward keys, "plain" and the header make 11 lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(std::size(keys)) + 2);

    settings().reload();
    value = 0;
    for (const auto& key : keys) EXPECT_EQ(settings().integer(key), ++value) << key;
    EXPECT_EQ(settings().integer("plain"), 42);
    // If "a=b" were stored unescaped, its line would split at the first separator and a key "a"
    // could appear.
    EXPECT_EQ(settings().integer("a"), 0);
    EXPECT_TRUE(capture.logLines.empty());
}

TEST_F(Settings, AFlushToAnUnwritableFolderFailsButKeepsTheValues) {
    data.write("blocked", "a file where the folder should be");
    // The writable folder now names a regular file, so nothing can be created beneath it and the
    // flush has to fail.
    engine::FileSystem::instance().setWritableFolder(data.file("blocked"));
    settings().reload();
    settings().setInteger("ONE_TIME_LOAD_KEY", 1);
    EXPECT_FALSE(settings().flush());
    EXPECT_EQ(settings().integer("ONE_TIME_LOAD_KEY"), 1);
    EXPECT_EQ(capture.ofType("settings").size(), 1u);  // the set, no flush
}

// What reading must never do: wait on a pipe nobody writes, read a device forever, or take in a
// file far past anything the game writes (this one would decode, A=1 included). Each is refused
// unread with one line naming it; the game starts empty and the next flush puts a file of ours
// in its place, leaving the link's target alone.
TEST_F(Settings, APipeADeviceOrAHugeFileIsRefusedUnreadAndTheNextFlushReplacesIt) {
    namespace fs = std::filesystem;
    const std::string path = data.file(StoredSettings::kFileName);
    std::string huge = "makeover-settings 1\nA=1\n";
    // Each padding line is well formed and its number makes the key unique, so size is the only
    // reason left to refuse this file. The loop stops once the text has passed 1048576 bytes.
    for (int i = 0; huge.size() <= (1u << 20); ++i) huge += "padding" + std::to_string(i) + "=0\n";
    struct Case {
        const char* what;
        // ASSERT macros need a function returning void, and a failure in one leaves only this
        // function, not the test.
        std::function<void()> plant;
    } cases[] = {
        {"a pipe with no writer", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", path); }},
        {"a settings file over a megabyte", [&] { data.write(StoredSettings::kFileName, huge); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Making a pipe or a link fails if the name is taken, so the file flushed in the previous
        // round goes first. Removing a link leaves its target alone.
        fs::remove(path);
        c.plant();
        capture.clear();
        settings().reload();
        EXPECT_EQ(settings().integer("A", -1), -1);
        // This counts every captured line, not just those that mention settings, so any extra
        // complaint fails too.
        ASSERT_EQ(capture.logLines.size(), 1u);
        EXPECT_NE(capture.logLines[0].find(path), std::string::npos) << capture.logLines[0];

        settings().setInteger("B", 5);
        ASSERT_TRUE(settings().flush());
        // symlink_status looks at the entry itself, so a link still standing here would fail the
        // check whatever it points to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        settings().reload();
        EXPECT_EQ(settings().integer("B"), 5);
    }
    // The device is still a device, so the flush replaced the link and not what it led to.
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

}  // namespace
