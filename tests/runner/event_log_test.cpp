// The event log on a disk that fills up: the failure is named with its reason, and every line in
// the file stays whole.
#include "runner/event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace runner {
namespace {

using testing_support::FileSizeLimit;

void writeLines(EventLog& log, int count) {
    for (int i = 0; i < count; ++i)
        log.writeLogLine("test", "a line of the log, number " + std::to_string(i));
}

TEST(EventLog, ADeviceWithNoRoomFailsTheLogWithTheFileAndTheReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    EventLog log;
    std::string error;
    ASSERT_TRUE(log.open("/dev/full", error)) << error;
    EXPECT_TRUE(log.failure().empty());
    writeLines(log, 3);
    EXPECT_EQ(log.failure(), "cannot write \"/dev/full\": No space left on device");
    EXPECT_FALSE(log.close());
    EXPECT_EQ(log.failure(), "cannot write \"/dev/full\": No space left on device");
}

TEST(EventLog, ALineTheDiskTookOnlyPartOfIsCutOffAgain) {
    testing_support::TempFolder folder;
    EventLog log;
    std::string error;
    ASSERT_TRUE(log.open(folder.file("events.jsonl"), error)) << error;
    {
        FileSizeLimit limit(1000);
        writeLines(log, 40);
        EXPECT_NE(log.failure().find("events.jsonl\": File too large"), std::string::npos)
            << log.failure();
        EXPECT_FALSE(log.close());
    }
    std::ifstream in(folder.file("events.jsonl"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    ASSERT_FALSE(written.empty());
    EXPECT_LE(written.size(), 1000u);
    EXPECT_EQ(written.back(), '\n') << "the file ends mid-line";
    EXPECT_EQ(written.find("number 39"), std::string::npos) << "nothing after the failure";
}

// Whatever has the log's name in a shared --out is replaced: a link planted there, to a file or to
// nowhere, never leads the log into its target, and an older log is gone rather than continued.
TEST(EventLog, WhatHadTheLogsNameIsReplacedAndNoLinkIsFollowed) {
    namespace fs = std::filesystem;
    testing_support::TempFolder folder;
    folder.write("victim.txt", "the victim's own words");
    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a link to a file",
         [&] { fs::create_symlink(folder.file("victim.txt"), folder.file("events.jsonl")); }},
        {"a link to nowhere",
         [&] { fs::create_symlink(folder.file("made.txt"), folder.file("events.jsonl")); }},
        {"an older log", [&] { folder.write("events.jsonl", "{\"an\":\"older run\"}\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder.file("events.jsonl"));
        c.plant();
        EventLog log;
        std::string error;
        ASSERT_TRUE(log.open(folder.file("events.jsonl"), error)) << error;
        writeLines(log, 2);
        ASSERT_TRUE(log.close()) << log.failure();
        EXPECT_FALSE(fs::is_symlink(folder.file("events.jsonl")));
        const std::string written = folder.read("events.jsonl");
        EXPECT_EQ(written.find("older run"), std::string::npos);
        EXPECT_NE(written.find("number 1"), std::string::npos) << written;
        EXPECT_EQ(folder.read("victim.txt"), "the victim's own words");
        EXPECT_FALSE(fs::exists(folder.file("made.txt")));
        // Only the log, the victim and nothing half-made beside them.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
    }
}

}  // namespace
}  // namespace runner
