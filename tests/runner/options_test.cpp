// The command line: every option of the program, its values, and the mistakes it refuses.
#include "runner/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace runner {
namespace {

// Feeds literal argument lists to the parser and checks both sides of its result: options that are
// set when the line is accepted, or an error text when it is refused. Each test checks that the
// options are there before reading them, as dereferencing an empty optional is undefined.
ParsedOptions parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

// "--screen=1080x1920" covers the form with an equals sign, and the other values come as separate
// arguments. --demo is left out because it cannot be combined with --script.
TEST(Options, ReadsEveryOption) {
    ParsedOptions p = parse({"--headless", "--script", "s.txt", "--out", "o", "--screen=1080x1920",
                             "--assets", "a", "--data", "d", "--host", "none", "--seed", "42",
                             "--record", "r.txt", "--monkey", "100"});
    ASSERT_TRUE(p.options) << p.error;
    const Options& o = *p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.out, "o");
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.data, "d");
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
    // The seed is optional, so one that was not given stays distinct from a seed of 0.
    EXPECT_FALSE(p.options->seed);
}

// A refused command line and a piece of its error; where just the option's name is given, the rest
// of the wording is free to change.
struct BadArgs {
    std::vector<std::string_view> args;
    const char* messagePart;
};

// The bad values cover a missing height, a zero width, a width that is too large, negative numbers
// and trailing letters as in "12abc". The --demo line with --script also carries --out, so the
// missing --out cannot be the reason it is refused.
TEST(Options, RefusesBadCommandLines) {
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
        EXPECT_FALSE(p.options) << c.messagePart;
        EXPECT_NE(p.error.find(c.messagePart), std::string::npos) << p.error;
    }
}

// The value placeholders are part of the searched text, so renaming FILE or DIR in the help fails
// here too.
TEST(Options, HelpListsEveryOption) {
    std::string help = helpText();
    for (const char* option :
         {"--headless", "--script FILE", "--out DIR", "--screen WxH", "--assets DIR", "--data DIR",
          "--host java|none", "--seed N", "--demo", "--record FILE", "--monkey N", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Asking for help is a successful parse with a flag set, not an error, and the short form must
    // work as well.
    ParsedOptions p = parse({"-h"});
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->help);
}

}  // namespace
}  // namespace runner
