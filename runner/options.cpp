// Reading the command line into Options, and the --help text that lists them.
#include "runner/options.h"

#include <charconv>
#include <functional>
#include <utility>
#include <vector>

#include "runner/folder_check.h"

namespace runner {

namespace {

// Turns the arguments into an Options value or a single error message, driven by one static table
// whose rows hold a name, a placeholder, the help text and a function that stores the value.
// parseOptions() looks each argument up there and applies it, and once the whole line has been
// read it checks the combinations and then the folders. helpText() lists the same rows, so a new
// row is both parsed and described; only the usage lines above the list are written by hand.
constexpr int kMaxScreenSide = 8192;  // pixels

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" yields 12 but leaves `end` short and is refused. A leading blank or '+' fails too, as does
// a number too large for T, or a minus sign when T is unsigned.
template <class T>
bool parseInteger(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x': "768x1024" gives 768 and 1024, while "768x10x2" fails because "10x2" is
// no number. The sides are written before their range is checked, so after false the caller must
// drop them, as parseOptions() does with its whole Options.
bool parseScreen(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseInteger(text.substr(0, x), width) && parseInteger(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide;
}

// One option: its name, whether it takes a value, what it does with it (false: a bad value).
struct OptionSpec {
    std::string_view name;
    std::string_view value;  // the value's placeholder in --help; empty for a flag
    std::string_view help;
    std::function<bool(Options&, std::string_view)> apply;
    // What is wrong with the place the value names, found before anything runs (empty: fine).
    std::string (*check)(const std::string&) = nullptr;
};

std::span<const OptionSpec> optionTable() {
    // Static because the span handed out, and the row pointers that parseOptions() keeps, point
    // into it.
    static const OptionSpec table[] = {
        {"--headless", "",
         "run without a window: virtual clock, every frame exactly 1/60 s,\n"
         "recorded audio (also chosen when there is no display)",
         [](Options& o, std::string_view) { return o.headless = true; }},
        {"--script", "FILE", "play the commands of FILE (see docs/script.md), then end",
         [](Options& o, std::string_view v) {
             o.script = v;
             // In Options an empty string means the option was not given, so "--script=" is
             // refused rather than quietly ignored.
             return !v.empty();
         }},
        {"--out", "DIR", "write the event log events.jsonl, shots and dumps into DIR",
         [](Options& o, std::string_view v) {
             o.out = v;
             return !v.empty();
         }},
        {"--screen", "WxH", "the screen in pixels (default 768x1024)",
         [](Options& o, std::string_view v) {
             return parseScreen(v, o.screenWidth, o.screenHeight);
         }},
        {"--assets", "DIR",
         "the asset folder (default: the build's, or assets/ next to the program)",
         [](Options& o, std::string_view v) {
             o.assets = v;
             return !v.empty();
         },
         problemWithReadableFolder},
        {"--data", "DIR",
         "the writable folder: stored settings and the screenshot\n"
         "(default: the desktop's data folder, ~/.local/share/makeover)",
         [](Options& o, std::string_view v) {
             o.data = v;
             return !v.empty();
         },
         problemWithWritableFolder},
        {"--host", "java|none",
         "java: bridge calls reach the desktop host in a JVM (the default\n"
         "where one is found); none: no VM, every lookup fails",
         [](Options& o, std::string_view v) {
             // Auto has no word of its own; it is what stays when the option is absent.
             if (v == "java")
                 o.host = HostChoice::Java;
             else if (v == "none")
                 o.host = HostChoice::None;
             else
                 return false;
             return true;
         }},
        {"--seed", "N",
         "seed the random source (the praise draw) for a repeatable run\n"
         "(headless runs use seed 1 without it)",
         [](Options& o, std::string_view v) {
             std::uint64_t seed = 0;
             if (!parseInteger(v, seed)) return false;
             o.seed = seed;
             return true;
         }},
        {"--demo", "",
         "play through the whole game, with a shot of every step and a\n"
         "contact sheet contact_sheet.png in --out",
         [](Options& o, std::string_view) { return o.demo = true; }},
        {"--record", "FILE", "write the player's input to FILE as a script that --script replays",
         [](Options& o, std::string_view v) {
             o.record = v;
             return !v.empty();
         }},
        {"--monkey", "N",
         "send N random input events across the game (headless), checking after\n"
         "each that it still runs and its state stays in range; prints its counts\n"
         "and, on a failure, the seed and the event (the same --seed repeats it;\n"
         "default seed 1; the host stays out unless --host java)",
         [](Options& o, std::string_view v) {
             std::int64_t n = 0;
             // Zero is accepted and still sets `monkey`, which is not the same as leaving the
             // option out.
             if (!parseInteger(v, n) || n < 0) return false;
             o.monkey = n;
             return true;
         }},
        {"--help", "", "show this text",
         [](Options& o, std::string_view) { return o.help = true; }},
    };
    return table;
}

// Names must match in full, so "--head" does not find --headless. Null means there is no such
// option.
const OptionSpec* findOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionSpec& rule : optionTable())
        if (rule.name == name) return &rule;
    return nullptr;
}

}  // namespace

ParsedOptions parseOptions(std::span<const std::string_view> args) {
    Options options;
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
    // The places named are looked at once the whole line reads, the last of an option's values.
    std::vector<std::pair<const OptionSpec*, std::string>> places;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only the first '=' splits: "--out=a=b" has the value "a=b". The optional tells "--out=",
        // a value that is empty, from "--out", whose value is the next argument.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const OptionSpec* rule = findOption(name);
        if (!rule) return fail("unknown option '" + std::string(arg) + "'");
        if (rule->value.empty()) {
            if (value) return fail(std::string(name) + " takes no value");
            rule->apply(options, {});
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size())
                return fail(std::string(name) + " needs " + std::string(rule->value));
            // The next argument is taken whatever it looks like, and stepping `i` over it keeps
            // the loop from reading it as an option.
            value = args[++i];
        }
        if (!rule->apply(options, *value))
            return fail("bad value '" + std::string(*value) + "' for " + std::string(name) +
                        " (expected " + std::string(rule->value) + ")");
        if (rule->check) {
            // After "--data a --data b" only b is looked at, just as the second apply() has
            // overwritten a in the options.
            std::erase_if(places, [&](const auto& place) { return place.first == rule; });
            places.emplace_back(rule, *value);
        }
    }
    // Help comes before the combination and folder checks, so it is still shown when those would
    // fail; an unknown option or a bad value has already ended the parse above.
    if (options.help) return {options, {}};
    if (options.demo && !options.script.empty())
        return fail("--demo and --script cannot be combined");
    if (options.demo && options.out.empty()) return fail("--demo needs --out DIR for its pictures");
    for (const auto& [rule, value] : places)
        if (std::string problem = rule->check(value); !problem.empty())
            return fail(std::string(rule->name) + " " + value + ": " + problem);
    return {options, {}};
}

std::string helpText() {
    std::string text =
        "usage: makeover [--headless] [--script FILE] [--out DIR] [--screen WxH] [--assets DIR]\n"
        "                [--data DIR] [--host java|none] [--seed N] [--demo] [--record FILE]\n"
        "                [--monkey N]\n\n"
        "Starts the game as a phone's host app would: in a window when there is a display,\n"
        "otherwise headless.\n\n";
    for (const OptionSpec& rule : optionTable()) {
        std::string head = "  ";
        head += rule.name;
        if (!rule.value.empty()) head.append(" ").append(rule.value);
        // The descriptions start in column 20: "  --headless" has 12 characters and gets 8 blanks.
        // A head of 20 or more would still get one blank to part it from its text.
        head.resize(std::max<std::size_t>(head.size() + 1, 20), ' ');
        text += head;
        // A line break inside a help text is followed by 20 blanks, so the continued line stays
        // under the first.
        for (char c : rule.help)
            text += c == '\n' ? std::string("\n") + std::string(20, ' ') : std::string(1, c);
        text += '\n';
    }
    text +=
        "\nExit status: 0 for a finished run, 2 for a bad command line or script, 1 for a\n"
        "failure while running.\n";
    return text;
}

}  // namespace runner
