// Fuzz target: the stored-settings file. Any bytes as the file read as exactly the values they
// encode, or as empty with one log line; any keys and values set, flushed and read again come
// back the same.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/file_system.h"
#include "engine/storage/stored_settings.h"

namespace {

using Values = std::map<std::string, int, std::less<>>;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "settings fuzz: %s\n", what);
    std::abort();
}

// The storage layer alone, without the rest of an engine runtime: the two services it reads and
// writes through, made here as the runtime would make them.
engine::FileSystem gFiles;
engine::StoredSettings gSettings;

int gWarnings = 0;
char gFolder[4096];

void removeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(gFolder, ec);
}

// A writable folder of its own, gone when the run ends: under $TMPDIR, else in memory where the
// system has a folder for that (a flush syncs to the disk, which would set the pace).
const char* folder() {
    if (!gFolder[0]) {
        const char* tmp = std::getenv("TMPDIR");
        if (!tmp || !*tmp) tmp = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::snprintf(gFolder, sizeof gFolder, "%s/settings_fuzz.XXXXXX", tmp);
        if (!::mkdtemp(gFolder)) {
            std::fprintf(stderr, "settings fuzz: cannot make %s: %s\n", gFolder,
                         std::strerror(errno));
            std::exit(1);
        }
        std::atexit(removeFolder);
        gFiles.setWritableFolder(gFolder);
        engine::setLogToStderr(false);
        engine::setLogSink([](engine::LogPriority priority, std::string_view, std::string_view) {
            if (priority == engine::LogPriority::Warn) ++gWarnings;
        });
    }
    return gFolder;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every value reads back as itself; a fallback that differs from it shows a missing key.
void expectValues(engine::StoredSettings& settings, const Values& values, const char* what) {
    for (const auto& [key, value] : values)
        if (settings.integer(key, ~value) != value) fail(what);
}

// The rest of the input as keys and values to set: a length byte, that many key bytes (any
// bytes at all), four value bytes.
Values valuesToSet(std::string_view bytes) {
    Values values;
    while (bytes.size() >= 5) {
        const std::size_t length = static_cast<unsigned char>(bytes[0]) % 16;
        bytes.remove_prefix(1);
        if (bytes.size() < length + 4) break;
        std::string key(bytes.substr(0, length));
        bytes.remove_prefix(length);
        std::uint32_t raw = 0;
        std::memcpy(&raw, bytes.data(), 4);
        bytes.remove_prefix(4);
        values.insert_or_assign(std::move(key), static_cast<int>(raw));
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = std::string(folder()) + "/" + engine::StoredSettings::kFileName;
    engine::StoredSettings& settings = gSettings;

    // The text form alone: what it accepts, written again, reads as the same values.
    Values decoded;
    const bool ours = engine::decodeSettings(bytes, decoded);
    if (ours) {
        Values again;
        if (!engine::decodeSettings(engine::encodeSettings(decoded), again) || again != decoded)
            fail("accepted values, written again, read differently");
    }

    // The same bytes as the file in the writable folder.
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) fail("cannot write the file to read");
    }
    gWarnings = 0;
    settings.reload();
    if (ours) {
        if (gWarnings != 0) fail("a good file was logged as broken");
        expectValues(settings, decoded, "a value of a good file is not read");
    } else {
        if (gWarnings != 1) fail("a broken file is not said to be broken exactly once");
        // Whatever a broken file began with counts for nothing.
        for (const auto& [key, value] : decoded)
            if (settings.integer(key, ~value) != ~value) fail("a broken file left a value behind");
        decoded.clear();
    }

    // Set, flush, read again: the file holds exactly the values, and they read back.
    Values expected = decoded;
    for (const auto& [key, value] : valuesToSet(bytes)) {
        settings.setInteger(key, value);
        expected.insert_or_assign(key, value);
    }
    if (!settings.flush()) fail("flush failed in a writable folder");
    Values stored;
    if (!engine::decodeSettings(fileText(path), stored)) fail("the flushed file is not readable");
    if (stored != expected) fail("the flushed file holds other values than were set");
    gWarnings = 0;
    settings.reload();
    if (gWarnings != 0) fail("the flushed file was logged as broken");
    expectValues(settings, expected, "a flushed value does not read back");
    return 0;
}
