// Samples to and from WAV files, and the tools that speak and encode them.
#include "wave.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

// Holds the buffer helpers, the reading and writing of 16-bit WAV files, and the launching of
// outside programs. encodeMp3 ties these together: it saves the samples as a temporary WAV, has
// runTool start lame on it and wait, then deletes the WAV. Failures come back as false, with a
// message in `error` where the function takes one. The declaration below gives runTool the process
// environment to copy for its children.
extern char** environ;

namespace assetgen {

int at(double seconds) {
    return static_cast<int>(seconds * kRate);
}

// Only grows the buffer, filling with silence, so tones already mixed in are kept.
void ensure(Samples& s, int n) {
    if (static_cast<int>(s.size()) < n) s.resize(n, 0.0f);
}

namespace {

void put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    // Low half first, as WAV numbers are little-endian.
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

}  // namespace

bool writeWav(const Samples& s, int rate, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    // The size that follows counts everything after itself: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    // Clamped first, since a value beyond full scale would not fit in 16 bits.
    for (float v : s) put16(out, uint16_t(int16_t(std::clamp(v, -1.0f, 1.0f) * 32767)));
    // Closing flushes the last bytes, so a write that fails there still shows in the result.
    out.close();
    return static_cast<bool>(out);
}

bool readWav(const std::string& path, Samples& s, int& rate, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    rate = 0;
    // Skips RIFF, the size and WAVE to reach the first chunk.
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + pos + 4, 4);
        if (std::memcmp(bytes.data() + pos, "fmt ", 4) == 0 && pos + 16 <= bytes.size()) {
            uint32_t r;
            std::memcpy(&r, bytes.data() + pos + 12, 4);
            rate = static_cast<int>(r);
        } else if (std::memcmp(bytes.data() + pos, "data", 4) == 0) {
            // The rate has to be known before the samples, so data ahead of a format chunk counts
            // as an error.
            if (rate <= 0) break;
            // Trusts the bytes present over the size stated, so a file cut short yields the
            // samples it has.
            const size_t n = std::min<size_t>(size, bytes.size() - pos - 8) / 2;
            s.clear();
            s.reserve(n);
            for (size_t i = 0; i < n; ++i) {
                int16_t v;
                std::memcpy(&v, bytes.data() + pos + 8 + 2 * i, 2);
                s.push_back(v / 32768.0f);
            }
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 14.
        pos += 8 + size + (size & 1);
    }
    error = path + ": no sound data";
    return false;
}

// Runs args[0], looked up on the PATH, and waits for it; only a normal exit with status 0 counts
// as success. `args` must not be empty. A given `output` receives the child's standard output, and
// a given `home` replaces its home and configuration folders.
bool runTool(const std::vector<std::string>& args, std::string& error, const std::string& output,
             const std::string& home) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> ownHome;
    if (!home.empty()) ownHome = {"HOME=" + home, "XDG_CONFIG_HOME=" + home};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (!home.empty() && (entry.starts_with("HOME=") || entry.starts_with("XDG_CONFIG_HOME=")))
            continue;
        env.push_back(*e);
    }
    // Stores pointers into ownHome, which must stay unchanged until the child is spawned.
    for (std::string& e : ownHome) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = args[0] + ": cannot be started";
        return false;
    }
    int status = 0;
    // A child ended by a signal has no exit status and counts as failed.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed on " + args.back();
        return false;
    }
    return true;
}

bool encodeMp3(const Samples& s, const std::string& path, const std::string& work, bool music,
               std::string& error) {
    const std::string wav = work + ".wav";
    if (!writeWav(s, kRate, wav)) {
        error = wav + ": cannot be written";
        return false;
    }
    const bool ok =
        runTool({"lame", "--quiet", "-m", "m", "-b", music ? "96" : "64", wav, path}, error);
    // Removed whether or not lame succeeded.
    std::remove(wav.c_str());
    return ok;
}

}  // namespace assetgen
