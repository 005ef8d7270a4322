// The command line: every option of the program, its values, and the mistakes it refuses.
#include "runner/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "tests/support/temp_folder.h"

namespace runner {
namespace {

// Hands argument lists, without a program name, to parseOptions and checks the outcome: options
// that are set, or an error text that says what was refused. Parsing also looks at the disk, so
// the folder tests build real files, links and permissions in a temporary folder. The arguments
// are string views, so the strings behind them must live until the call returns.
ParsedOptions parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

TEST(Options, ReadsEveryOption) {
    testing_support::TempFolder assets;
    const std::string data = assets.file("d");  // missing: made when the run starts
    // Both ways of giving a value are used: --screen=1080x1920 in one argument, the others as the
    // argument that follows.
    ParsedOptions p = parse({"--headless", "--script", "s.txt", "--out", "o", "--screen=1080x1920",
                             "--assets", assets.path(), "--data", data, "--host", "none", "--seed",
                             "42", "--record", "r.txt", "--monkey", "100"});
    ASSERT_TRUE(p.options) << p.error;
    const Options& o = *p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.out, "o");
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_EQ(o.assets, assets.path());
    EXPECT_EQ(o.data, data);
    EXPECT_EQ(o.host, HostChoice::None);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_EQ(o.monkey, 100);
}

TEST(Options, DefaultsAreAPhoneSizedWindowWithTheJavaHostWhereThereIsOne) {
    ParsedOptions p = parse({});
    ASSERT_TRUE(p.options);
    EXPECT_FALSE(p.options->headless);
    EXPECT_EQ(p.options->screenWidth, 768);
    EXPECT_EQ(p.options->screenHeight, 1024);
    EXPECT_EQ(p.options->host, HostChoice::Auto);
    EXPECT_FALSE(p.options->seed);
}

// messagePart may stand anywhere in the error, so a short one such as "--seed" checks only that
// the option is named.
struct BadArgs {
    std::vector<std::string_view> args;
    const char* messagePart;
};

TEST(Options, RefusesBadCommandLines) {
    // The near misses matter most: 0x1024 has the right form but no width, 99999x1024 is too wide,
    // and 12abc begins with a valid number but does not end with it.
    const BadArgs cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--screen", "768"}, "bad value '768' for --screen"},
        {{"--screen", "0x1024"}, "--screen"},
        {{"--screen", "99999x1024"}, "--screen"},
        {{"--host", "python"}, "bad value 'python' for --host"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--monkey", "-5"}, "--monkey"},
        {{"--script"}, "--script needs FILE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--demo", "--out", "o", "--script", "s"}, "cannot be combined"},
        {{"--demo"}, "--demo needs --out"},
        {{"stray"}, "unknown option 'stray'"},
    };
    for (const BadArgs& c : cases) {
        ParsedOptions p = parse(c.args);
        // EXPECT rather than ASSERT, so one wrongly accepted line does not hide the cases after
        // it.
        EXPECT_FALSE(p.options) << c.messagePart;
        EXPECT_NE(p.error.find(c.messagePart), std::string::npos) << p.error;
    }
}

// A folder the run cannot use is refused before anything starts, with the option, the path and
// why; a --data that is missing but can be made, and a link to a folder, are fine.
TEST(Options, FoldersTheRunCannotUseAreRefusedNamingThePath) {
    namespace fs = std::filesystem;
    testing_support::TempFolder t;
    t.write("file", "not a folder");
    fs::create_directory(t.file("folder"));
    // A link to itself, which can never be resolved to a file or folder.
    fs::create_symlink(t.file("loop"), t.file("loop"));
    fs::create_symlink(t.file("folder"), t.file("link"));
    // The target is never created, so the link itself exists while what it names does not.
    fs::create_symlink(t.file("gone"), t.file("dangling"));
    // Mode 0555, set next, lets everyone list and enter the folder but not write in it. The mode
    // is put back at the end of the test.
    fs::create_directory(t.file("locked"));
    ::chmod(t.file("locked").c_str(), 0555);
    // Root writes into any folder that is not on a read-only disk (the program's tests try one).
    const bool root = ::geteuid() == 0;
    // The two options differ on a missing folder: --assets has to exist already, while --data
    // passes even for missing/deeper, where the parent is missing too. A file anywhere along the
    // path is refused for both, and the message names that file rather than the path asked for.
    struct Case {
        const char* option;
        std::string path;
        std::string problem;  // empty: accepted
    } cases[] = {
        {"--assets", t.file("missing"), "no such folder"},
        {"--assets", t.file("file"), "is a file, not a folder"},
        {"--assets", t.file("file/sub"), "lies under " + t.file("file") + ", a file"},
        {"--assets", t.file("loop"), "is a loop of links"},
        {"--assets", t.file("link"), ""},
        {"--data", t.file("file"), "is a file, not a folder"},
        {"--data", t.file("file/sub"), "lies under " + t.file("file") + ", a file"},
        {"--data", t.file("file/sub/deeper"), "lies under " + t.file("file") + ", a file"},
        {"--data", t.file("loop"), "is a loop of links"},
        {"--data", t.file("loop/sub"), "is a loop of links"},
        {"--data", t.file("dangling"), t.file("dangling") + " is a link that leads nowhere"},
        {"--data", t.file("locked"), root ? "" : "cannot be written: Permission denied"},
        {"--data", t.file("missing/deeper"), ""},
        {"--data", t.file("link"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.path);
        ParsedOptions p = parse({c.option, c.path, "--headless"});
        if (c.problem.empty()) {
            EXPECT_TRUE(p.options) << p.error;
        } else {
            EXPECT_FALSE(p.options);
            // The whole text is compared here, not a part: for --data with T/file/sub it is
            // "--data T/file/sub: lies under T/file, a file", T being the temporary folder.
            EXPECT_EQ(p.error, std::string(c.option) + " " + c.path + ": " + c.problem);
        }
    }
    // Only the last of an option given twice counts; --help is shown whatever the folders are.
    EXPECT_TRUE(parse({"--data", t.file("file"), "--data", t.file("folder")}).options);
    // The same missing folder was refused in the table above; --help lifts that even though it
    // comes after the bad option.
    EXPECT_TRUE(parse({"--assets", t.file("missing"), "--help"}).options);
    ::chmod(t.file("locked").c_str(), 0755);
}

// Each option is looked for together with its value's placeholder, so a changed placeholder fails
// as well. The list is kept by hand: a new option is checked only once it is added here.
TEST(Options, HelpListsEveryOption) {
    std::string help = helpText();
    for (const char* option :
         {"--headless", "--script FILE", "--out DIR", "--screen WxH", "--assets DIR", "--data DIR",
          "--host java|none", "--seed N", "--demo", "--record FILE", "--monkey N", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The short form is not in the list above, so it is checked by parsing it.
    ParsedOptions p = parse({"-h"});
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->help);
}

}  // namespace
}  // namespace runner
