// The makeover program's command line: what a run is asked to do.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace runner {

// Where the game's bridge calls go: the desktop host in an embedded JVM, or nowhere.
enum class HostChoice { Auto, Java, None };

struct Options {
    bool headless = false;
    std::string script;       // a script to play; empty: play by hand (or the demo)
    std::string out;          // where the event log, shots and dumps go; empty: nowhere
    int screenWidth = 768;    // pixels
    int screenHeight = 1024;  // pixels
    std::string assets;       // empty: the build's asset folder, or "assets" next to the binary
    std::string data;         // the writable folder; empty: the desktop's data folder
    HostChoice host = HostChoice::Auto;
    std::optional<std::uint64_t> seed;
    bool demo = false;
    std::string record;                  // a file to write the player's input to as a script
    std::optional<std::int64_t> monkey;  // random input events to send
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;  // nothing when the command line is bad
    std::string error;               // what was wrong, for the user
};

// `args` without the program name. --opt VALUE and --opt=VALUE both work.
ParsedOptions parseOptions(std::span<const std::string_view> args);

// The --help text: every option and the exit statuses.
std::string helpText();

}  // namespace runner
