// Real playback: an MP3 effect through SDL2_mixer into SDL's disk audio driver, then read back.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawnp so that the encoder
// runs with the test's own environment.
extern char** environ;

using engine::AudioEngine;
using engine::FileSystem;
using testing_support::TempFolder;
using testing_support::TraceCapture;

namespace {

// Writes the lowest byte first, as WAV requires, whatever the machine's own byte order: 0x1234 in
// two bytes becomes 34 12.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// One second of a 440 Hz tone, mono 16-bit.
std::string toneWav() {
    constexpr int kRate = 44100;
    std::string samples;
    // The peak of 12000 fits easily in 16 bits and is far above the level anySound listens for.
    // The cast through int16_t and then uint16_t keeps a negative sample's bit pattern, so -1 is
    // written as ff ff.
    for (int i = 0; i < kRate; ++i)
        putLe(samples,
              static_cast<std::uint16_t>(
                  static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440.0 * i / kRate))),
              2);
    std::string wav = "RIFF";
    // The RIFF size counts everything after this field: 36 bytes of header and 88200 of samples,
    // 88236 in all.
    putLe(wav, 36 + static_cast<std::uint32_t>(samples.size()), 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2);  // PCM
    putLe(wav, 1, 2);  // mono
    putLe(wav, kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. They must agree with
    // mono 16-bit: 44100 * 2, 2 and 16.
    putLe(wav, kRate * 2, 4);
    putLe(wav, 2, 2);
    putLe(wav, 16, 2);
    wav += "data";
    putLe(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

bool encodeMp3(const std::string& wav, const std::string& mp3) {
    // The list must end in a null pointer. The cast below is needed because posix_spawnp takes
    // pointers to non-const characters.
    const char* argv[] = {"lame", "--quiet", "-b", "64", wav.c_str(), mp3.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    // The MP3 is complete only once the encoder has exited. An encoder ended by a signal counts as
    // a failure, like one with a non-zero status.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string readFrom(const std::string& path, std::uintmax_t offset) {
    const std::string bytes = testing_support::readFile(path);
    // An offset at or beyond the end gives an empty string, so polling can ask for bytes that have
    // not been written yet.
    return offset < bytes.size() ? bytes.substr(offset) : std::string();
}

bool anySound(std::string_view bytes) {
    // Reads signed 16-bit samples, low byte first, and ignores an odd byte at the end. The bytes
    // must begin on a sample boundary, or halves of two different samples would be paired.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        if (std::abs(sample) > 64) return true;
    }
    return false;
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // A file that is not there yet counts as empty.
    return ec ? 0 : size;
}

// Waits for the mixer thread; the limit only guards against a hang, it measures nothing.
template <typename Done>
bool waitFor(Done done) {
    // 2000 tries 10 ms apart, so it gives up after about 20 seconds.
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class SdlPlayback : public testing::Test {
  protected:
    engine::Runtime runtime_;  // a fresh engine for each test
    void SetUp() override {
        assets.write("tone.wav", toneWav());
        ASSERT_TRUE(encodeMp3(assets.file("tone.wav"), assets.file("tone.mp3")));
        FileSystem::instance().setAssetRoot(assets.path());
        // SDL reads both variables when it opens the audio device, so they must be set before the
        // "sdl" backend is chosen.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        ASSERT_TRUE(AudioEngine::instance().useBackend("sdl"));
    }
    TempFolder assets;
    TempFolder out;
    std::string output = out.file("speaker.raw");
};

TEST_F(SdlPlayback, AnEffectIsHeardAndPausingAllEffectsSilencesIt) {
    // Looped, because the tone lasts one second: without the loop it could end by itself, and the
    // silence after the pause would prove nothing.
    ASSERT_NE(AudioEngine::instance().playEffect("tone.mp3", true, 1.0f, 0.0f, 1.0f), 0u);
    ASSERT_TRUE(waitFor([&] { return anySound(readFrom(output, 0)); }))
        << "no sound reached the disk driver";

    AudioEngine::instance().pauseAllEffects();
    // A buffer or two mixed before the pause may still be on its way to the file.
    const std::uintmax_t pausedAt = sizeOf(output) + 4 * 4096;
    // Waits until 64 KiB more have been written past that point, so the check below has real
    // output to look at. An empty stretch would pass as silent.
    ASSERT_TRUE(waitFor([&] { return sizeOf(output) > pausedAt + 16 * 4096; }));
    EXPECT_FALSE(anySound(readFrom(output, pausedAt)));

    AudioEngine::instance().resumeAllEffects();
    // Only bytes after this size are searched, so the sound heard before the pause cannot satisfy
    // the check.
    const std::uintmax_t resumedAt = sizeOf(output);
    EXPECT_TRUE(waitFor([&] { return anySound(readFrom(output, resumedAt)); }));
}

TEST_F(SdlPlayback, AMissingFileIsLoggedOnceByNameAndTheGameGoesOn) {
    TraceCapture capture;
    EXPECT_EQ(AudioEngine::instance().playEffect("Missing_Sound.mp3"), 0u);
    // The second try fails like the first but must not add a second log line.
    EXPECT_EQ(AudioEngine::instance().playEffect("Missing_Sound.mp3"), 0u);
    AudioEngine::instance().playMusic("Missing_Music.mp3");
    EXPECT_EQ(capture.logsMentioning("Missing_Sound.mp3"), 1);
    EXPECT_EQ(capture.logsMentioning("Missing_Music.mp3"), 1);
    EXPECT_NE(AudioEngine::instance().playEffect("tone.mp3"), 0u);
}

TEST_F(SdlPlayback, ABrokenFileIsLoggedAndStaysSilent) {
    // The file exists, so this fails at decoding and not at finding it, unlike the test above.
    assets.write("Broken.mp3", "this is not an mp3 at all");
    TraceCapture capture;
    EXPECT_EQ(AudioEngine::instance().playEffect("Broken.mp3"), 0u);
    EXPECT_EQ(capture.logsMentioning("Broken.mp3"), 1);
}

}  // namespace
