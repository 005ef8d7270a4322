// Whole-file replacement: long names, links planted in a shared folder, a write that fails halfway.
#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// Replaces files in a fresh temporary folder and checks three things after each attempt: the
// result and error text, the content at the path, and the complete list of names left in the
// folder. That list is what exposes a forgotten temporary file. Failures are produced either by
// real file system obstacles or by an injected write fault.
class AtomicFile : public testing::Test {
  protected:
    // The write fault is set through a free function and outlives the test that set it, so it is
    // cleared here even when an assertion ended the test early.
    void TearDown() override { engine::setWriteFault({}); }

    // Every name in the folder: a write leaves its file and nothing else beside it.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            out.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to compare with literal
        // lists.
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder folder;
    std::string error;
};

TEST_F(AtomicFile, ANameOfTheLongestLegalLengthIsWrittenAndOneByteMoreIsRefusedWithTheReason) {
    // 255 bytes is the usual limit for one name on Linux. A temporary name made by adding a suffix
    // to this one would be too long, so the write must not depend on that.
    const std::string longest(255, 'n');
    ASSERT_TRUE(engine::replaceFileAtomically(folder.file(longest), "picture", error)) << error;
    EXPECT_EQ(folder.read(longest), "picture");
    EXPECT_EQ(names(), std::vector<std::string>{longest});

    EXPECT_FALSE(engine::replaceFileAtomically(folder.file(longest + "n"), "picture", error));
    EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
    EXPECT_EQ(names(), std::vector<std::string>{longest});
}

// In a folder everyone may write to, someone may plant links where a program is expected to
// write: at the names a temporary file used to take, and at the file's own name.
TEST_F(AtomicFile, LinksPlantedBesideOrAtTheFileAreNeverWrittenThrough) {
    TempFolder elsewhere;
    elsewhere.write("victim", "precious");
    for (const char* planted : {"settings.txt.tmp", "settings.txt.part", "settings.txt"})
        fs::create_symlink(elsewhere.file("victim"), folder.file(planted));

    ASSERT_TRUE(engine::replaceFileAtomically(folder.file("settings.txt"), "ours", error)) << error;
    EXPECT_EQ(elsewhere.read("victim"), "precious");
    // The link itself is replaced by a regular file; its target is not opened for writing.
    EXPECT_FALSE(fs::is_symlink(folder.file("settings.txt")));
    EXPECT_EQ(folder.read("settings.txt"), "ours");
    // The two other links stay where they were: the write neither uses nor tidies up names it did
    // not create.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"settings.txt", "settings.txt.part", "settings.txt.tmp"}));
}

TEST_F(AtomicFile, AWriteThatFailsHalfwayNamesTheFileAndTheReasonAndLeavesNoTemporaryFile) {
    struct Case {
        const char* label;
        engine::IfWriteFails ifFails;
        std::vector<std::string> left;
        std::string oldText;  // what the path holds afterwards
    } cases[] = {
        {"settings keep the old file", engine::IfWriteFails::KeepOldFile, {"file"}, "old"},
        {"a picture leaves none", engine::IfWriteFails::RemoveOldFile, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Written anew on each turn, because the RemoveOldFile case ends with no file.
        folder.write("file", "old");
        // The hook's return value is the errno the write fails with, here a full disk, and its
        // text ends the error message.
        engine::setWriteFault([](const std::string&) { return ENOSPC; });
        EXPECT_FALSE(engine::replaceFileAtomically(folder.file("file"), "new", error, c.ifFails));
        EXPECT_EQ(error, "cannot write \"" + folder.file("file") + "\": No space left on device");
        // Tells a removed file from an empty one, which the text comparison below cannot do.
        EXPECT_EQ(names(), c.left);
        EXPECT_EQ(folder.read("file"), c.oldText);
    }
}

TEST_F(AtomicFile, AFolderInTheWayIsNamedAndStaysEvenWhereOldFilesGo) {
    fs::create_directory(folder.file("taken.png"));
    // RemoveOldFile applies to an old file only; a directory at the path survives and is reported
    // as the reason.
    EXPECT_FALSE(engine::replaceFileAtomically(folder.file("taken.png"), "picture", error,
                                               engine::IfWriteFails::RemoveOldFile));
    EXPECT_NE(error.find("taken.png\": Is a directory"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folder.file("taken.png")));
    EXPECT_EQ(names(), std::vector<std::string>{"taken.png"});
}

TEST_F(AtomicFile, AMissingFolderIsTheReasonGiven) {
    // Parent folders are not created on the way, so no/such must exist beforehand.
    EXPECT_FALSE(engine::replaceFileAtomically(folder.file("no/such/file"), "x", error));
    EXPECT_EQ(error,
              "cannot write \"" + folder.file("no/such/file") + "\": No such file or directory");
}

}  // namespace

namespace {

// What a kill mid-write leaves: only our own temporaries, and only those too old to be a write
// still going on, are cleared away.
TEST_F(AtomicFile, StaleTemporariesAreRemovedAndEverythingElseStays) {
    const auto aged = [&](const std::string& name, int seconds) {
        fs::last_write_time(folder.file(name),
                            fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    };
    struct Case {
        const char* name;
        int age;    // seconds since its last change
        bool file;  // false: a folder
        bool stays;
    } cases[] = {
        {".makeover-0123456789ab", 2 * engine::kStaleTemporarySeconds, true, false},
        {".makeover-killed", engine::kStaleTemporarySeconds + 60, true, false},
        {".makeover-fresh", 5, true, true},                                     // a live write
        {".makeover-almost", engine::kStaleTemporarySeconds - 60, true, true},  // still might be
        {"makeover-20270103-125037.png", 30 * 24 * 3600, true, true},  // a player's picture
        {"settings.txt", 30 * 24 * 3600, true, true},
        {".makeover-folder", 2 * engine::kStaleTemporarySeconds, false, true},
    };
    for (const Case& c : cases) {
        if (c.file)
            folder.write(c.name, "bytes");
        else
            fs::create_directory(folder.file(c.name));
        aged(c.name, c.age);
    }
    TempFolder elsewhere;
    elsewhere.write("target", "kept");
    fs::create_symlink(elsewhere.file("target"), folder.file(".makeover-link"));

    EXPECT_EQ(engine::removeStaleTemporaries(folder.path()), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder.file(c.name)), c.stays) << c.name;
    EXPECT_TRUE(fs::is_symlink(folder.file(".makeover-link")));
    EXPECT_EQ(elsewhere.read("target"), "kept");
    EXPECT_EQ(engine::removeStaleTemporaries(folder.file("no such folder")), 0);
}

}  // namespace
