// The script reader: commands as written, bad lines named by number, formatted lines read back.
#include "runner/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace runner {
namespace {

TEST(Script, ReadsEveryCommandWithItsNumbersAndLine) {
    ParsedScript parsed = parseScript(
        "# the title, then play\n"
        "wait 3.5\n"
        "tap 384 70   # the sound button\n"
        "down 1 2\nmove -3 4.25\nup 5 6\n"
        "drag 10 20 30 40 0.5\n"
        "\tkey back\n"
        "background\nforeground\n"
        "shot title.png\ndump title.json\n"
        "quit\n");
    ASSERT_TRUE(parsed.script) << parsed.error.message;
    const auto& c = parsed.script->commands;
    // Thirteen lines, one of them only a comment, leave twelve commands. This must be an ASSERT,
    // because the indexes up to 11 below would otherwise read past the end of the vector.
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 3.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, CommandKind::Tap);
    EXPECT_FLOAT_EQ(c[1].x, 384);
    EXPECT_FLOAT_EQ(c[1].y, 70);
    EXPECT_EQ(c[3].kind, CommandKind::Move);
    EXPECT_FLOAT_EQ(c[3].x, -3);
    EXPECT_FLOAT_EQ(c[3].y, 4.25);
    EXPECT_EQ(c[5].kind, CommandKind::Drag);
    EXPECT_FLOAT_EQ(c[5].x2, 30);
    EXPECT_FLOAT_EQ(c[5].y2, 40);
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.5);
    EXPECT_EQ(c[6].kind, CommandKind::KeyBack);
    EXPECT_EQ(c[6].line, 8);
    EXPECT_EQ(c[9].name, "title.png");
    EXPECT_EQ(c[10].kind, CommandKind::Dump);
    EXPECT_EQ(c[11].kind, CommandKind::Quit);
}

// The message is matched by a part of it, so the rest of its wording may change without breaking a
// case. The line counts from 1.
struct BadLine {
    const char* text;
    int line;
    const char* messagePart;
};

// Shown in the test's name: what the line must be refused for.
void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << "line " << bad.line << " " << bad.messagePart;
}

class ScriptBadLine : public testing::TestWithParam<BadLine> {};

// One byte longer than a folder entry may be.
const std::string kTooLongName = "shot " + std::string(252, 'n') + ".png\n";

TEST_P(ScriptBadLine, IsRejectedWithItsLineNumber) {
    const BadLine& bad = GetParam();
    ParsedScript parsed = parseScript(bad.text);
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error.line, bad.line);
    EXPECT_NE(parsed.error.message.find(bad.messagePart), std::string::npos)
        << parsed.error.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptBadLine,
                         testing::Values(BadLine{"wait 1\njump 3 4\n", 2, "unknown command 'jump'"},
                                         BadLine{"tap 384 seventy\n", 1, "bad number 'seventy'"},
                                         BadLine{"wait 1\n\n# fine\ntap 1\n", 4, "tap X Y"},
                                         BadLine{"tap 1 2 3\n", 1, "tap X Y"},
                                         BadLine{"wait -1\n", 1, "wait needs"},
                                         BadLine{"wait nan\n", 1, "bad number"},
                                         BadLine{"wait 1e999\n", 1, "bad number"},
                                         BadLine{"wait 0x10\n", 1, "bad number"},
                                         BadLine{"drag 0 0 1 1\n", 1, "drag X1 Y1 X2 Y2 S"},
                                         BadLine{"key home\n", 1, "unknown key 'home'"},
                                         BadLine{"shot ../escape.png\n", 1, "plain file name"},
                                         BadLine{"shot /tmp/x.png\n", 1, "plain file name"},
                                         BadLine{"shot title.jpg\n", 1, "ending in .png"},
                                         BadLine{"dump .json\n", 1, "plain file name"},
                                         BadLine{kTooLongName.c_str(), 1, "at most 255 bytes"},
                                         BadLine{"quit now\n", 1, "'quit'"}));

// A script's bytes reach the terminal escaped and whole (a NUL no longer ends the message), and a
// long word is cut short.
TEST(Script, ABadLineIsShownWithItsBytesEscapedAndLongWordsCut) {
    // The first line needs its length of 10 spelled out, since a string made from a plain literal
    // would stop at the NUL. None of these lines ends in a newline, so a last line without one
    // must be read too.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {std::string("jump\x1b[2J\0!", 10), "unknown command 'jump\\x1b[2J\\x00!'"},
        {"tap 1 \x07", "bad number '\\x07' in 'tap X Y'"},
        {"key \xC2\x9B", "unknown key '\\u009b' (only 'key back')"},
        {std::string(100, 'a'), "unknown command '" + std::string(60, 'a') + "...'"},
    };
    for (const auto& c : cases) {
        ParsedScript parsed = parseScript(c.line);
        EXPECT_EQ(parsed.error.message, c.message);
    }
    // The name given to describe() is escaped as well, because a file name may also hold control
    // bytes.
    ScriptError error{3, "unknown command"};
    EXPECT_EQ(error.describe("play\x1b.txt"), "play\\x1b.txt:3: unknown command");
}

TEST(Script, FormattedCommandsReadBackTheSame) {
    ParsedScript parsed =
        parseScript("wait 0.1166667\ntap 383.75 70.1\ndrag 1 2 3 4 0.25\nkey back\nshot a.png\n");
    ASSERT_TRUE(parsed.script);
    // Each command is formatted and parsed alone, so it is command 0 of its own script. The
    // comparisons are exact: a wait of 0.1166667 written with only six decimals would come back as
    // 0.116667 and fail.
    for (const Command& command : parsed.script->commands) {
        ParsedScript again = parseScript(formatCommand(command));
        ASSERT_TRUE(again.script) << formatCommand(command);
        const Command& back = again.script->commands.at(0);
        EXPECT_EQ(back.kind, command.kind);
        EXPECT_EQ(back.x, command.x);
        EXPECT_EQ(back.y, command.y);
        EXPECT_EQ(back.x2, command.x2);
        EXPECT_EQ(back.seconds, command.seconds);
        EXPECT_EQ(back.name, command.name);
    }
}

// A second is sixty frames, so 3.5 gives 210. The result must absorb small decimal errors:
// 0.116667 * 60 is 7.00002, which may not be counted up to 8.
TEST(Script, SecondsBecomeWholeFrames) {
    EXPECT_EQ(framesFor(0), 0);
    EXPECT_EQ(framesFor(1), 60);
    EXPECT_EQ(framesFor(3.5), 210);
    // A recorded frame count written with six decimals comes back as the same count.
    EXPECT_EQ(framesFor(0.116667), 7);
    EXPECT_EQ(framesFor(1.0 / 60), 1);
}

// Only a script is read: whatever else the name points at is refused at once, without a line.
TEST(Script, AnythingButAScriptFileOfAFewLinesIsRefusedWithTheReason) {
    testing_support::TempFolder folder;
    std::ofstream(folder.file("huge.txt")) << "wait 1\n";
    // The stream above is a temporary, so it is closed and its text written before the size
    // changes. Growing the file fills the rest with zero bytes, here to one byte over the limit.
    std::filesystem::resize_file(folder.file("huge.txt"), kMaxScriptBytes + 1);
    std::ofstream(folder.file("largest.txt")) << "wait 1\n";
    std::filesystem::resize_file(folder.file("largest.txt"), kMaxScriptBytes);
    const struct {
        std::string path;
        const char* said;  // empty: read and parsed
    } cases[] = {
        {"/nonexistent/makeover/script.txt", "cannot read the script: No such file or directory"},
        {folder.path(), "is a folder, not a script"},
        {"/dev/zero", "is a device, not a script"},
        {folder.file("huge.txt"), "is larger than 16 MiB, too large for a script"},
        // A file of exactly the limit is read to its end: its padding makes line 2 a bad one.
        {folder.file("largest.txt"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ParsedScript parsed = loadScript(c.path);
        if (*c.said == '\0') {
            EXPECT_EQ(parsed.error.line, 2);
            continue;
        }
        EXPECT_FALSE(parsed.script);
        EXPECT_EQ(parsed.error.line, 0);
        EXPECT_EQ(parsed.error.describe("s.txt"), std::string("s.txt: ") + c.said);
    }
}

}  // namespace
}  // namespace runner
