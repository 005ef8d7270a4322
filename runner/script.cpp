// Parsing scripts: every line checked, the first bad one reported with its number.
#include "runner/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/decimal.h"
#include "runner/utf8.h"

namespace runner {

namespace {

// Reads a script into a list of commands, and writes a single command back as a line of script.
// loadScript() reads the file up to a size limit and passes the text to parseScript(), which cuts
// it into lines for parseLine(). There a row of kGrammar settles the word, how many numbers follow
// and whether a name does, and a switch then checks the ranges and names. The first error ends the
// parse and no commands are returned. formatCommand() takes its words from the same table, so both
// directions agree on them.
constexpr double kFramesPerSecond = 60;
// Points this far outside the frame can only be mistakes; the game parks nodes at 5e6 at most,
// so touching there stays possible.
constexpr double kMaxCoordinate = 1e7;

struct Grammar {
    std::string_view word;
    CommandKind kind;
    // At most 5, the size of the array parseLine() reads them into.
    int numbers;  // how many numbers follow
    bool takesName;
    std::string_view usage;
};

// To the table "key back" is a command with a name, so "key" alone is refused by the word count,
// and parseLine() then insists that the name is "back".
constexpr Grammar kGrammar[] = {
    {"wait", CommandKind::Wait, 1, false, "wait S"},
    {"tap", CommandKind::Tap, 2, false, "tap X Y"},
    {"down", CommandKind::Down, 2, false, "down X Y"},
    {"move", CommandKind::Move, 2, false, "move X Y"},
    {"up", CommandKind::Up, 2, false, "up X Y"},
    {"drag", CommandKind::Drag, 5, false, "drag X1 Y1 X2 Y2 S"},
    {"key", CommandKind::KeyBack, 0, true, "key back"},
    {"background", CommandKind::Background, 0, false, "background"},
    {"foreground", CommandKind::Foreground, 0, false, "foreground"},
    {"shot", CommandKind::Shot, 0, true, "shot NAME.png"},
    {"dump", CommandKind::Dump, 0, true, "dump NAME.json"},
    {"quit", CommandKind::Quit, 0, false, "quit"},
};

const Grammar& grammarOf(CommandKind kind) {
    for (const Grammar& g : kGrammar)
        if (g.kind == kind) return g;
    // Only a kind without a row gets here. A new kind needs its row, or formatCommand() would
    // write it as "wait".
    return kGrammar[0];
}

// The words are views into `line` and last only as long as its text. Runs of blanks and tabs count
// as one gap, so no empty word comes out.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A word of the script inside a message: escaped, so a terminal shows its bytes rather than
// obeying them (and a NUL does not end the message), and cut short when it is long.
std::string quoted(std::string_view word) {
    constexpr std::size_t kShownBytes = 60;
    std::size_t cut = word.size();
    if (cut > kShownBytes) {
        // Steps back over UTF-8 continuation bytes so that no character is cut in half: if a
        // three-byte character starts at byte 59, byte 60 is a continuation and the cut moves to
        // 59.
        cut = kShownBytes;
        while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string shown = "'";
    shown += printable(word.substr(0, cut));
    shown += cut < word.size() ? "...'" : "'";
    return shown;
}

// The word must be a number to its last byte, so "1.5s" is refused, and so are infinities and a
// leading '+'.
bool parseNumber(std::string_view text, double& out) {
    if (!text.empty() && text[0] == '+') return false;
    auto [end, ec] = engine::readDouble(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The longest name a folder entry may have.
constexpr std::size_t kMaxFileNameBytes = 255;

// Shots and dumps land in --out and nowhere else: a name is one plain file name.
bool plainFileName(std::string_view name, std::string_view extension) {
    // Something must stand before the extension: ".png" alone is refused, "a.png" passes. The
    // comparison is by bytes, so "a.PNG" is refused too.
    if (name.size() <= extension.size() || !name.ends_with(extension)) return false;
    if (name.starts_with('.')) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Returns the error text, or nothing when the line is fine. A blank or comment line is fine as
// well but leaves `out` empty, which tells parseScript() there is nothing to add.
std::optional<std::string> parseLine(std::string_view text, int lineNumber,
                                     std::optional<Command>& out) {
    // A '#' starts a comment even inside a word: "shot a#1.png" becomes "shot a" and is refused
    // for its missing extension.
    if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    // Lines ending in CR LF keep the CR, as parseScript() cuts at the LF; left there, it would
    // turn "quit" into an unknown word.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::vector<std::string_view> w = words(text);
    if (w.empty()) return std::nullopt;

    const Grammar* grammar = nullptr;
    for (const Grammar& g : kGrammar)
        if (g.word == w[0]) grammar = &g;
    if (!grammar) return "unknown command " + quoted(w[0]);

    // A drag needs 1 + 5 = 6 words, a shot 1 + 1 = 2. The count must be exact, and the code below
    // relies on it when it indexes `w`.
    std::size_t expected = 1 + grammar->numbers + (grammar->takesName ? 1 : 0);
    if (w.size() != expected) return "expected '" + std::string(grammar->usage) + "'";

    Command command;
    command.kind = grammar->kind;
    command.line = lineNumber;
    double numbers[5] = {};
    for (int i = 0; i < grammar->numbers; ++i)
        if (!parseNumber(w[1 + i], numbers[i]))
            return "bad number " + quoted(w[1 + i]) + " in '" + std::string(grammar->usage) + "'";

    auto coordinate = [&](int i) { return numbers[i]; };
    auto checkPoint = [](double x, double y) {
        return std::abs(x) <= kMaxCoordinate && std::abs(y) <= kMaxCoordinate;
    };
    // Both ends are allowed. The messages below spell the limit out as 86400, so they have to
    // change along with kMaxWaitSeconds.
    auto checkSeconds = [](double s) { return s >= 0 && s <= kMaxWaitSeconds; };
    switch (command.kind) {
        case CommandKind::Wait:
            if (!checkSeconds(numbers[0])) return "wait needs 0 to 86400 seconds";
            command.seconds = numbers[0];
            break;
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
            if (!checkPoint(numbers[0], numbers[1])) return "point out of range";
            command.x = coordinate(0);
            command.y = coordinate(1);
            break;
        case CommandKind::Drag:
            if (!checkPoint(numbers[0], numbers[1]) || !checkPoint(numbers[2], numbers[3]))
                return "point out of range";
            if (!checkSeconds(numbers[4])) return "drag needs 0 to 86400 seconds";
            command.x = coordinate(0);
            command.y = coordinate(1);
            command.x2 = coordinate(2);
            command.y2 = coordinate(3);
            command.seconds = numbers[4];
            break;
        case CommandKind::KeyBack:
            if (w[1] != "back") return "unknown key " + quoted(w[1]) + " (only 'key back')";
            break;
        case CommandKind::Shot:
        case CommandKind::Dump: {
            const bool shot = command.kind == CommandKind::Shot;
            // Counted in bytes with the extension: 126 two-byte letters and ".png" make 256, one
            // too many.
            if (w[1].size() > kMaxFileNameBytes) return "a file name has at most 255 bytes";
            if (!plainFileName(w[1], shot ? ".png" : ".json"))
                return shot ? "shot needs a plain file name ending in .png"
                            : "dump needs a plain file name ending in .json";
            command.name = w[1];
            break;
        }
        case CommandKind::Background:
        case CommandKind::Foreground:
        case CommandKind::Quit:
            break;
    }
    // Reached only when every check has passed, so the caller never sees a half-filled command.
    out = command;
    return std::nullopt;
}

}  // namespace

std::string ScriptError::describe(std::string_view source) const {
    std::string text = printable(source);
    if (line > 0) text.append(":").append(std::to_string(line));
    return text.append(": ").append(message);
}

ParsedScript parseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= the text after a final line break is parsed too, as an empty line that adds nothing.
    // The loop still ends, because the last line sets `start` to one past the size.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        std::optional<Command> command;
        if (auto error = parseLine(text.substr(start, end - start), lineNumber, command))
            return {std::nullopt, {lineNumber, *error}};
        if (command) script.commands.push_back(std::move(*command));
        start = end + 1;
    }
    return {std::move(script), {}};
}

ParsedScript loadScript(const std::string& path) {
    auto refuse = [](std::string why) { return ParsedScript{std::nullopt, {0, std::move(why)}}; };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return refuse(std::string("cannot read the script: ") + std::strerror(errno));
    struct stat st {};
    // Doubles as the state of the read: once it holds a reason the loop is skipped or left, and
    // every path still reaches the close.
    std::string why;
    // Asks about the open descriptor, not the path, so what is checked is the very file that is
    // read. Pipes pass.
    if (::fstat(fd, &st) != 0)
        why = std::string("cannot read the script: ") + std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        why = "is a folder, not a script";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        why = "is a device, not a script";
    std::string text;
    // A pipe says nothing of its size, and a file may grow while it is read: the limit holds
    // for what arrives.
    char buffer[64 * 1024];
    while (why.empty()) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no error; the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::string("cannot read the script: ") + std::strerror(errno);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Tested after each piece, so the text never grows more than one buffer, 64 KiB, past the
        // limit.
        if (text.size() > kMaxScriptBytes) why = "is larger than 16 MiB, too large for a script";
    }
    ::close(fd);
    if (!why.empty()) return refuse(std::move(why));
    return parseScript(text);
}

// Rounds to the nearest frame: 0.02 s is 1.2 frames and gives 1, while 0.005 s is 0.3 and gives 0.
long framesFor(double seconds) {
    return std::lround(seconds * kFramesPerSecond);
}

// Returns the line without a line break. The numbers must come in the order parseLine() reads
// them, for a drag both points and then the seconds.
std::string formatCommand(const Command& command) {
    const Grammar& grammar = grammarOf(command.kind);
    std::string line(grammar.word);
    // The shortest text that reads back as the very same double.
    auto number = [&line](double n) {
        char buf[32];
        line += ' ';
        // A negative zero is written as plain 0. The 32 bytes leave room for long values such as
        // -2.2250738585072014e-308, which has 24 characters.
        line.append(buf, engine::writeShortest(buf, buf + sizeof buf, n == 0 ? 0.0 : n).ptr);
    };
    switch (command.kind) {
        case CommandKind::Wait:
            number(command.seconds);
            break;
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
            number(command.x);
            number(command.y);
            break;
        case CommandKind::Drag:
            number(command.x);
            number(command.y);
            number(command.x2);
            number(command.y2);
            number(command.seconds);
            break;
        case CommandKind::KeyBack:
            line += " back";
            break;
        case CommandKind::Shot:
        case CommandKind::Dump:
            line += " " + command.name;
            break;
        case CommandKind::Background:
        case CommandKind::Foreground:
        case CommandKind::Quit:
            break;
    }
    return line;
}

}  // namespace runner
