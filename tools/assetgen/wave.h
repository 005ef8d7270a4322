// Sound as the generator holds it (mono samples at one rate), WAV files, and the outside tools
// (espeak-ng, lame) run without a shell.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kRate = 22050;         // Hz: every sound we make, the spoken praise included
using Samples = std::vector<float>;  // mono, full scale at -1 and 1

int at(double seconds);  // the sample index of a moment
void ensure(Samples& s, int n);

// 16-bit mono PCM; false when the file cannot be written whole.
bool writeWav(const Samples& s, int rate, const std::string& path);
// Reads 16-bit mono PCM (espeak-ng's output, mpg123's) and its rate.
bool readWav(const std::string& path, Samples& s, int& rate, std::string& error);

// Runs a tool with fixed arguments and waits for it; its standard output goes into the file
// `output` when one is given, else where ours goes. With a `home`, the tool sees that folder as
// its HOME and XDG_CONFIG_HOME, so nothing it keeps for itself lands in the user's home.
// False, with `error` set, unless it exits 0.
bool runTool(const std::vector<std::string>& args, std::string& error,
             const std::string& output = {}, const std::string& home = {});

// Encodes `s` as the game's MP3 at `path`: the music at a higher bit rate than the effects.
// `work` names the intermediate WAV file.
bool encodeMp3(const Samples& s, const std::string& path, const std::string& work, bool music,
               std::string& error);

}  // namespace assetgen
