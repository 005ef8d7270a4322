// Loading, escaping and flushing the stored integers.
#include "engine/storage/stored_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_system.h"

namespace engine {

namespace {

// The first line names the format, so a file of anyone else's never passes for ours.
constexpr std::string_view kHeader = "makeover-settings 1\n";
// Upper case only, matching hexDigit(), so an escaped byte has a single accepted spelling.
constexpr char kHex[] = "0123456789ABCDEF";

// Separators, controls, spaces and non-ASCII bytes are written as %XX, so any key round-trips.
bool needsEscape(unsigned char c) {
    // The parameter is unsigned so that bytes from 0x80 up compare as large numbers, not as
    // negative ones.
    return c <= ' ' || c >= 0x7f || c == '=' || c == '%';
}

// Works byte by byte: in "a b" the space is 0x20, whose halves 2 and 0 give "a%20b".
std::string escapeKey(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (needsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescapeKey(std::string_view text, std::string& key) {
    key.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Two digits must follow the sign: in "%2" i + 2 is 2, equal to the size, so it is
            // refused; in "%20" the size is 3 and it passes.
            if (i + 2 >= text.size()) return false;
            int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            key += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (needsEscape(c)) {
            // escapeKey() would never leave this byte bare, so the line was not written by us.
            return false;
        } else {
            key += static_cast<char>(c);
        }
    }
    return true;
}

// The game keeps one short line here; a thousand keys of a hundred characters would still be
// far under a megabyte. Anything larger is not a file of ours, and is refused before it is read.
constexpr off_t kMaxSettingsBytes = 1 << 20;

// The file's whole text, read with a bound: false (one log line, unless the file is simply not
// there yet, a first run) when there is nothing to decode. Opening never waits: a pipe with no
// writer or a device at the name is refused, not read.
bool readSettingsText(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)  // nothing there: a first run
            ENGINE_WARN("settings: cannot read \"%s\" (%s); starting empty", path.c_str(),
                        std::strerror(errno));
        return false;
    }
    struct stat st {};
    const char* refusal = nullptr;
    if (::fstat(fd, &st) != 0)
        refusal = "cannot be looked at";
    else if (!S_ISREG(st.st_mode))
        refusal = S_ISDIR(st.st_mode) ? "is a folder" : "is a device or a pipe, not a file";
    else if (st.st_size > kMaxSettingsBytes)
        refusal = "is far larger than a settings file can be";
    bool ok = refusal == nullptr;
    if (ok) {
        // One more byte than the bound tells a file that grew since fstat from one that fits.
        text.resize(static_cast<std::size_t>(kMaxSettingsBytes) + 1);
        std::size_t have = 0;
        while (have < text.size()) {
            ssize_t n = ::read(fd, text.data() + have, text.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ENGINE_WARN("settings: cannot read \"%s\" (%s); starting empty", path.c_str(),
                            std::strerror(errno));
                ok = false;
            }
            if (n <= 0) break;
            have += static_cast<std::size_t>(n);
        }
        text.resize(have);
        if (ok && have > static_cast<std::size_t>(kMaxSettingsBytes)) {
            refusal = "is far larger than a settings file can be";
            ok = false;
        }
    }
    ::close(fd);
    if (refusal) ENGINE_WARN("settings: \"%s\" %s; starting empty", path.c_str(), refusal);
    return ok;
}

}  // namespace

// The map is sorted, so equal values give equal bytes. A key "level" with 3 becomes the line
// "level=3" after the header.
std::string encodeSettings(const std::map<std::string, int, std::less<>>& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        out += escapeKey(key);
        out += '=';
        out += std::to_string(value);
        out += '\n';
    }
    return out;
}

// Strict on purpose: a torn or foreign file must read as broken, not as a few lucky values.
bool decodeSettings(std::string_view text, std::map<std::string, int, std::less<>>& values) {
    // On failure `values` holds the lines read so far, so the caller must clear it.
    values.clear();
    if (text.substr(0, kHeader.size()) != kHeader) return false;
    text.remove_prefix(kHeader.size());
    std::string key;
    while (!text.empty()) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos) return false;  // every line ends in a newline
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // The first '=' is the separator, since one inside a key is written as %3D.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || !unescapeKey(line.substr(0, eq), key)) return false;
        std::string_view number = line.substr(eq + 1);
        int value = 0;
        // A minus sign is accepted, a plus sign or a space is not, and a number outside the range
        // of int is an error.
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || ptr != number.data() + number.size() || number.empty())
            return false;
        // A repeated key is refused. This compares decoded keys, so "A" and "%41" count as the
        // same one.
        if (!values.emplace(key, value).second) return false;
    }
    return true;
}

// Asking for the path also creates the writable folder when it is missing.
std::string StoredSettings::filePath() const {
    return FileSystem::instance().writablePath() + "/" + kFileName;
}

void StoredSettings::reload() {
    values_.clear();
    const std::string path = filePath();
    loadedFrom_ = path;
    std::string text;
    if (!readSettingsText(path, text)) return;
    if (!decodeSettings(text, values_)) {
        values_.clear();
        ENGINE_WARN("settings: \"%s\" is not a settings file we can read; starting empty",
                    path.c_str());
    }
}

// When the writable folder changes, the next access loads from the new place, and values not yet
// flushed are dropped.
void StoredSettings::ensureLoaded() {
    if (loadedFrom_ != filePath()) reload();
}

int StoredSettings::integer(std::string_view key, int fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// Changes memory only; nothing reaches the disk until flush().
void StoredSettings::setInteger(std::string_view key, int value) {
    ensureLoaded();
    values_.insert_or_assign(std::string(key), value);
    trace("settings", {{"op", std::string("set")},
                       {"key", std::string(key)},
                       {"value", static_cast<std::int64_t>(value)}});
}

bool StoredSettings::flush() {
    // Without this, a flush before any access would replace the stored file with an empty one.
    ensureLoaded();
    std::string error;
    // The whole map is written each time. On failure the older file stays and `values_` is
    // untouched, so a later flush can try again.
    if (!replaceFileAtomically(filePath(), encodeSettings(values_), error)) {
        ENGINE_WARN("settings: not saved (%s); the values stay in memory", error.c_str());
        return false;
    }
    trace("settings", {{"op", std::string("flush")}});
    return true;
}

}  // namespace engine
