// Asset lookup by exact plain name, the writable folder, and whole-file writes.
#include "engine/storage/file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/runtime/runtime.h"
#include "engine/storage/atomic_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"

using engine::FileSystem;
using testing_support::TempFolder;
using testing_support::TraceCapture;

namespace {

// Checks how names become paths on both sides of the file system layer: assets are looked up for
// reading under one root, and files are written under one writable folder. Both sides accept only
// names that stay inside their folder. The lookup answers a refused or missing name with an empty
// path, while a failed write returns false and leaves no file event in the trace. A new Runtime is
// built for each test that uses the singleton, and the folders are set after it, since the
// settings belong to the running engine.
class AssetLookup : public testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        std::filesystem::create_directory(assets.file("sub"));
        // A directory with a picture's name, to show that existing is not enough: an asset has to
        // be a file.
        std::filesystem::create_directory(assets.file("folder.png"));
        assets.write("BG.mp3", "music");
        assets.write("sub/star.png", "star");
        outside.write("secret.png", "secret");
        // The root is given with a trailing slash, yet the paths found must hold a single
        // separator before the name.
        FileSystem::instance().setAssetRoot(assets.path() + "/");
    }
    TempFolder assets;
    TempFolder outside;
};

TEST_F(AssetLookup, FindsAnExactNameAsAFullPathUnderTheRoot) {
    EXPECT_EQ(FileSystem::instance().assetPath("BG.mp3"), assets.file("BG.mp3"));
    EXPECT_EQ(FileSystem::instance().assetPath("sub/star.png"), assets.file("sub/star.png"));
}

TEST_F(AssetLookup, AnythingButAnExistingPlainNameIsNotFound) {
    TraceCapture capture;
    // Climbs out of the root and down into the other folder by its real name, so that with both
    // folders under one parent the file exists and only the name check can refuse it.
    const std::string escape =
        "../" + std::filesystem::path(outside.path()).filename().string() + "/secret.png";
    // Several of these would open a real file if handed to the system as they are, such as
    // sub/../BG.mp3 and sub//star.png. They are refused because one asset has exactly one accepted
    // spelling, including its upper and lower case.
    const std::string cases[] = {
        "bg.mp3",        "BG.MP3",   "BG.mp3 ",       "missing.png",
        "folder.png",    "",         escape,          outside.file("secret.png"),
        "sub/../BG.mp3", "./BG.mp3", "sub//star.png", "sub/",
    };
    for (const auto& name : cases) EXPECT_EQ(FileSystem::instance().assetPath(name), "") << name;
}

TEST(PlainAssetNames, RejectOnlyNamesThatLeaveTheFolderOrAreMalformed) {
    // Only a whole part equal to .. or . is refused, so ..x.png passes. Empty parts are refused
    // too, which covers a leading, doubled or trailing slash. Whether the file exists plays no
    // part here.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"BG.mp3", true}, {"sub/star.png", true}, {"..x.png", true}, {"..", false},
                 {"../x", false},  {"a/../../x", false},   {"/abs", false},   {"a//b", false},
                 {"a/", false},    {"./a", false},         {"", false}};
    for (const auto& c : cases) EXPECT_EQ(FileSystem::isPlainAssetName(c.name), c.plain) << c.name;
}

TEST(WritableFolder, IsCreatedWhenMissingAndHasNoTrailingSeparator) {
    engine::Runtime runtime;
    TempFolder temp;
    // Two missing levels are asked for at once, and the slash at the end must not come back in the
    // path.
    FileSystem::instance().setWritableFolder(temp.file("deep/er/"));
    const std::string path = FileSystem::instance().writablePath();
    EXPECT_EQ(path, temp.file("deep/er"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    FileSystem::instance().setWritableFolder("");
}

// Restores an environment variable when the test ends.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = getenv(name)) old_ = old;
        // A null value means the variable is to be absent, which differs from being set to an
        // empty text.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional records that the variable did not exist, so it is unset again rather than
    // left empty.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(WritableFolder, DefaultsToTheUsersDataFolder) {
    engine::Runtime runtime;
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/home/", "/home/kid", "/data/home/makeover"},
        {nullptr, "/home/kid", "/home/kid/.local/share/makeover"},
        {"relative/ignored", "/home/kid", "/home/kid/.local/share/makeover"},
        {"", "/home/kid/", "/home/kid/.local/share/makeover"},
    };
    // Both variables are set for one row and restored at the end of the turn. An absolute
    // XDG_DATA_HOME wins over HOME; an unset, relative or empty one falls back to .local/share
    // under HOME, and a slash at the end of either is not doubled.
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(FileSystem::defaultWritableFolder(), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

// The capture records trace events and log lines, so a test can tell a write that was done from
// one that was refused. The rename hook is cleared after each test because it is not part of this
// object.
class WritingFiles : public testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override { FileSystem::instance().setWritableFolder(data.path()); }
    void TearDown() override { engine::setInterruptBeforeRename({}); }
    TempFolder data;
    TraceCapture capture;
};

TEST_F(WritingFiles, ReplacesTheWholeFileAndTracesItRelativeToTheFolder) {
    // The old content is longer than the new, so a write that did not cut the file would leave a
    // visible tail.
    data.write("Image_Save.png", "an old and much longer picture");
    ASSERT_TRUE(FileSystem::instance().writeFile("Image_Save.png", "new"));
    EXPECT_EQ(data.read("Image_Save.png"), "new");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);

    auto files = capture.ofType("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].keys, (std::vector<std::string>{"op", "path", "bytes"}));
    EXPECT_EQ(std::get<std::string>(files[0].fields["op"]), "write");
    EXPECT_EQ(std::get<std::string>(files[0].fields["path"]), "Image_Save.png");
    // The size is that of the new content, 3 bytes for "new", not of the file it replaced.
    EXPECT_EQ(std::get<std::int64_t>(files[0].fields["bytes"]), 3);
}

TEST_F(WritingFiles, RefusesNamesThatReachOutsideTheFolder) {
    EXPECT_FALSE(FileSystem::instance().writeFile("../escaped.txt", "x"));
    EXPECT_FALSE(FileSystem::instance().writeFile("/tmp/escaped.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(data.path() + "/../escaped.txt"));
    EXPECT_TRUE(capture.ofType("file").empty());
    // Each of the two refused names gets its own log line.
    EXPECT_EQ(capture.logsMentioning("escaped.txt"), 2);
}

TEST_F(WritingFiles, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    data.write("Image_Save.png", "old");
    // Returning true stops the write after the new content is prepared and before it takes the
    // file's name.
    engine::setInterruptBeforeRename([](const std::string&) { return true; });
    EXPECT_FALSE(FileSystem::instance().writeFile("Image_Save.png", "new"));
    EXPECT_EQ(data.read("Image_Save.png"), "old");
    EXPECT_TRUE(capture.ofType("file").empty());
}

TEST_F(WritingFiles, AnUnwritableFolderFailsWithOneLogLine) {
    FileSystem::instance().setWritableFolder(data.file("not-a-folder"));
    data.write("not-a-folder", "a plain file where the folder should be");
    EXPECT_FALSE(FileSystem::instance().writeFile("x.txt", "x"));
    EXPECT_TRUE(capture.ofType("file").empty());
    EXPECT_GE(capture.logsMentioning("not-a-folder"), 1);
}

}  // namespace
