// The sounds: effects and the music loop synthesised here, praise spoken by espeak-ng, all
// encoded to MP3 by lame. Both tools run without a shell, with fixed arguments.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "effects.h"

extern char** environ;

namespace assetgen {

namespace {

constexpr int kRate = 22050;
using Samples = std::vector<float>;

// A fixed-seed noise source, so the same sound comes out every run.
struct Noise {
    uint32_t state = 0x2468ace1u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

int at(double seconds) {
    return static_cast<int>(seconds * kRate);
}

void ensure(Samples& s, int n) {
    if (static_cast<int>(s.size()) < n) s.resize(n, 0.0f);
}

// A struck tone: harmonics with an exponential decay and a tiny attack against clicks.
void bell(Samples& s, double start, double freq, double length, double gain,
          std::initializer_list<double> partials = {1.0, 0.4, 0.15}, double decay = 6) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t / length);
        double v = 0;
        int h = 1;
        for (double p : partials) v += p * std::sin(2 * M_PI * freq * h++ * t);
        s[first + i] += static_cast<float>(gain * env * v);
    }
}

// A tone gliding from f0 to f1.
void glide(Samples& s, double start, double f0, double f1, double length, double gain) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        phase += 2 * M_PI * (f0 + (f1 - f0) * t) / kRate;
        const double env = std::sin(M_PI * t);
        s[first + i] += static_cast<float>(gain * env * std::sin(phase));
    }
}

// Band-passed noise whose centre moves from f0 to f1: swooshes and shutters.
void swoosh(Samples& s, double start, double f0, double f1, double length, double gain,
            double attack = 0.5) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    Noise noise;
    double low = 0, band = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        const double f = 2 * std::sin(M_PI * (f0 + (f1 - f0) * t) / kRate);
        const double in = noise.next();
        low += f * band;
        const double high = in - low - 0.5 * band;
        band += f * high;
        const double env = t < attack ? t / attack : (1 - t) / (1 - attack);
        s[first + i] += static_cast<float>(gain * env * band);
    }
}

// A soft pad chord for the music: slow attack and release.
void pad(Samples& s, double start, std::initializer_list<double> freqs, double length,
         double gain) {
    const int first = at(start), n = at(length);
    ensure(s, first + n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double env = std::min({1.0, t / 0.4, (length - t) / 0.5});
        double v = 0;
        for (double f : freqs) v += std::sin(2 * M_PI * f * t) + 0.2 * std::sin(4 * M_PI * f * t);
        s[first + i] += static_cast<float>(gain * std::max(0.0, env) * v);
    }
}

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void normalise(Samples& s, double peak = 0.85) {
    float most = 0;
    for (float v : s) most = std::max(most, std::fabs(v));
    if (most <= 0) return;
    for (float& v : s) v = static_cast<float>(v * peak / most);
}

// The music: eight bars of soft chords with a music-box tune, fading at both ends so the loop
// joins quietly.
Samples music() {
    Samples s;
    const double bar = 2.0;
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int tune[16] = {3, 7, 10, 7, 5, 8, 12, 8, 0, 3, 7, 3, 2, 5, 10, 14};
    for (int b = 0; b < 8; ++b) {
        const int* c = chords[b % 4];
        pad(s, b * bar, {note(c[0] - 12), note(c[1] - 12), note(c[2] - 12)}, bar, 0.08);
        for (int k = 0; k < 4; ++k) {
            const int step = (b % 4) * 4 + k;
            bell(s, b * bar + k * bar / 4, note(tune[step] + (b >= 4 ? 12 : 0) - 9), 0.9, 0.22,
                 {1.0, 0.25, 0.1}, 5);
        }
    }
    s.resize(at(8 * bar));
    const int fade = at(0.05);
    for (int i = 0; i < fade; ++i) {
        s[i] *= float(i) / fade;
        s[s.size() - 1 - i] *= float(i) / fade;
    }
    return s;
}

struct Synth {
    const char* file;
    Samples (*make)();
};

const Synth kSynths[] = {
    {"BG.mp3", music},
    {"Click_1.mp3",
     [] {
         Samples s;
         bell(s, 0, 1800, 0.06, 0.8, {1.0, 0.3});
         swoosh(s, 0, 3000, 2000, 0.03, 1.5, 0.05);
         return s;
     }},
    {"Click_2.mp3",
     [] {
         Samples s;
         bell(s, 0, 1175, 0.08, 0.7, {1.0, 0.2});
         bell(s, 0.06, 1568, 0.12, 0.7, {1.0, 0.2});
         return s;
     }},
    {"Click_3.mp3",
     [] {
         Samples s;
         glide(s, 0, 500, 1200, 0.07, 0.8);
         return s;
     }},
    {"Tap_Sound.mp3",
     [] {
         Samples s;
         bell(s, 0, 660, 0.12, 0.8, {1.0, 0.5, 0.0, 0.2}, 8);
         swoosh(s, 0, 1500, 900, 0.025, 1.2, 0.1);
         return s;
     }},
    {"Slide.mp3",
     [] {
         Samples s;
         swoosh(s, 0, 400, 2500, 0.35, 3.0, 0.4);
         return s;
     }},
    {"Camera.mp3",
     [] {
         Samples s;
         swoosh(s, 0, 4000, 2500, 0.05, 3.0, 0.1);
         swoosh(s, 0.09, 3000, 1800, 0.08, 3.0, 0.1);
         bell(s, 0.09, 240, 0.08, 0.4, {1.0}, 10);
         return s;
     }},
    {"Velly_Sound.mp3",
     [] {
         Samples s;
         const int steps[] = {3, 7, 10, 15, 19};
         for (int i = 0; i < 5; ++i) bell(s, i * 0.06, note(steps[i] + 12), 0.5, 0.4);
         return s;
     }},
    {"Hair_Sound.mp3",
     [] {
         Samples s;
         swoosh(s, 0, 1500, 5000, 0.25, 2.0, 0.3);
         swoosh(s, 0.22, 1500, 5000, 0.25, 2.0, 0.3);
         bell(s, 0.4, note(22), 0.5, 0.35);
         return s;
     }},
    {"Dress_Sound.mp3",
     [] {
         Samples s;
         glide(s, 0, 300, 900, 0.35, 0.5);
         swoosh(s, 0, 600, 3000, 0.35, 1.5, 0.6);
         bell(s, 0.3, note(15), 0.6, 0.4);
         bell(s, 0.38, note(19), 0.6, 0.35);
         return s;
     }},
    {"Necklace_Sound.mp3",
     [] {
         Samples s;
         for (int i = 0; i < 6; ++i)
             bell(s, i * 0.05, note(24 + (i * 5) % 9), 0.35, 0.3, {1.0, 0.0, 0.5, 0.0, 0.3}, 7);
         return s;
     }},
    {"Earring_Sound.mp3",
     [] {
         Samples s;
         bell(s, 0, note(27), 0.8, 0.5, {1.0, 0.0, 0.0, 0.0, 0.0, 0.35}, 5);
         bell(s, 0.1, note(31), 0.7, 0.4, {1.0, 0.0, 0.0, 0.2}, 5);
         return s;
     }},
    {"Flower_Sound.mp3",
     [] {
         Samples s;
         const int harp[] = {-9, -5, -2, 3, 7, 10};
         for (int i = 0; i < 6; ++i)
             bell(s, i * 0.045, note(harp[i] + 12), 0.7, 0.3, {1.0, 0.5, 0.2}, 6);
         return s;
     }},
    {"Shoes_Sound.mp3",
     [] {
         Samples s;
         for (int i = 0; i < 2; ++i) {
             bell(s, i * 0.16, 900 - i * 100, 0.08, 0.7, {1.0, 0.6, 0.3}, 9);
             swoosh(s, i * 0.16, 3000, 2000, 0.03, 1.5, 0.1);
         }
         return s;
     }},
};

// The spoken clips: the words, and a chime before them where the clip is a greeting or a fanfare.
struct Spoken {
    const char* file;
    const char* words;
    bool fanfare;
    const char* pitch = "70";  // espeak-ng's 0 to 99
};

const Spoken kSpoken[] = {
    {"awesome.mp3", "Awesome!", false},     {"fantastic.mp3", "Fantastic!", false},
    {"excellent.mp3", "Excellent!", false}, {"gorges.mp3", "Gorgeous!", false},
    {"marvelous.mp3", "Marvelous!", false}, {"osum.mp3", "Awesome!", false, "90"},
    {"wonderful.mp3", "Wonderful!", false}, {"wow.mp3", "Wow!", false},
    {"Well_Done.mp3", "Well done!", true},  {"makeup_sound.mp3", "Make up time!", true},
};

Samples fanfare() {
    Samples s;
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        bell(s, i * 0.12, note(steps[i]), i == 3 ? 0.7 : 0.25, 0.35, {1.0, 0.6, 0.45, 0.3, 0.2}, 4);
    return s;
}

bool run(const std::vector<std::string>& args, std::string& error) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        error = args[0] + ": cannot be started";
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed on " + args.back();
        return false;
    }
    return true;
}

void put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

bool writeWav(const Samples& s, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (float v : s) put16(out, uint16_t(int16_t(std::clamp(v, -1.0f, 1.0f) * 32767)));
    return static_cast<bool>(out);
}

// Reads the 16-bit mono speech espeak-ng writes at our rate.
bool readWav(const std::string& path, Samples& s, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + pos + 4, 4);
        if (std::memcmp(bytes.data() + pos, "data", 4) == 0) {
            const size_t n = std::min<size_t>(size, bytes.size() - pos - 8) / 2;
            for (size_t i = 0; i < n; ++i) {
                int16_t v;
                std::memcpy(&v, bytes.data() + pos + 8 + 2 * i, 2);
                s.push_back(v / 32768.0f);
            }
            return true;
        }
        pos += 8 + size + (size & 1);
    }
    error = path + ": no sound data";
    return false;
}

bool encode(const Samples& s, const std::string& path, const std::string& work, bool music,
            std::string& error) {
    const std::string wav = work + ".wav";
    if (!writeWav(s, wav)) {
        error = wav + ": cannot be written";
        return false;
    }
    const bool ok =
        run({"lame", "--quiet", "-m", "m", "-b", music ? "96" : "64", wav, path}, error);
    std::remove(wav.c_str());
    return ok;
}

}  // namespace

bool makeSound(const std::string& name, const std::string& path, const std::string& workDir,
               std::string& error) {
    const std::string work = workDir + "/" + name;
    for (const Synth& synth : kSynths) {
        if (name != synth.file) continue;
        Samples s = synth.make();
        normalise(s, name == "BG.mp3" ? 0.6 : 0.85);
        return encode(s, path, work, name == "BG.mp3", error);
    }
    for (const Spoken& spoken : kSpoken) {
        if (name != spoken.file) continue;
        const std::string speech = work + ".speech.wav";
        // A bright, friendly voice, a little slow for small listeners.
        if (!run({"espeak-ng", "-v", "en-us+f4", "-p", spoken.pitch, "-s", "140", "-a", "160", "-w",
                  speech, spoken.words},
                 error))
            return false;
        Samples voice;
        const bool read = readWav(speech, voice, error);
        std::remove(speech.c_str());
        if (!read) return false;
        normalise(voice);
        Samples s = spoken.fanfare ? fanfare() : Samples{};
        normalise(s, 0.6);
        const int start = spoken.fanfare ? at(0.55) : 0;
        ensure(s, start + static_cast<int>(voice.size()));
        for (size_t i = 0; i < voice.size(); ++i) s[start + i] += voice[i];
        normalise(s);
        return encode(s, path, work, false, error);
    }
    error = name + ": no sound of that name";
    return false;
}

}  // namespace assetgen
