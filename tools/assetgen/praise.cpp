// espeak-ng speaks the praise; a variant of our own gets a private copy of espeak-ng's data
// folder (links to the system's files, plus our variant), since espeak-ng finds variants only
// there.
#include "praise.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "levels.h"
#include "synth.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

constexpr PraiseClip kClips[] = {
    {"awesome.mp3", "Awesome!", false, 0},     {"fantastic.mp3", "Fantastic!", false, 0},
    {"excellent.mp3", "Excellent!", false, 0}, {"gorges.mp3", "Gorgeous!", false, 0},
    {"marvelous.mp3", "Marvelous!", false, 0}, {"osum.mp3", "Awesome!", false, 20},
    {"wonderful.mp3", "Wonderful!", false, 0}, {"wow.mp3", "Wow!", false, 0},
    {"Well_Done.mp3", "Well done!", true, 0},  {"makeup_sound.mp3", "Make up time!", true, 0},
};

constexpr const char* kOwnVariant = "makeover";

// A rising chime that leads into the words.
Samples fanfare() {
    Samples s;
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        bell(s, i * 0.12, note(steps[i]), i == 3 ? 0.7 : 0.25, 0.35, {1.0, 0.6, 0.45, 0.3, 0.2}, 4);
    return s;
}

// Lays out `home`/espeak-ng-data as the system's, with our variant among the shipped ones.
bool prepareData(const fs::path& home, const OwnVariant& own, std::string& error) {
    const fs::path system = ASSETGEN_ESPEAK_DATA;
    const fs::path data = home / "espeak-ng-data";
    std::error_code ec;
    fs::remove_all(home, ec);
    fs::create_directories(data / "voices" / "!v", ec);
    for (const fs::path& folder : {fs::path(), fs::path("voices"), fs::path("voices") / "!v"}) {
        for (const fs::directory_entry& e : fs::directory_iterator(system / folder, ec)) {
            const fs::path name = folder / e.path().filename();
            if (name == "voices" || name == fs::path("voices") / "!v") continue;
            fs::create_symlink(e.path(), data / name, ec);
            if (ec) break;
        }
        if (ec) {
            error = (system / folder).string() + ": espeak-ng's data cannot be linked (" +
                    ec.message() + ")";
            return false;
        }
    }
    std::ofstream variant(data / "voices" / "!v" / kOwnVariant);
    variant << "name " << kOwnVariant << "\nlanguage variant\nklatt " << own.klatt << "\npitch "
            << own.pitchLow << " " << own.pitchHigh << "\n";
    variant.close();
    if (!variant) {
        error = (data / "voices").string() + ": our voice cannot be written";
        return false;
    }
    return true;
}

}  // namespace

std::span<const PraiseClip> praiseClips() {
    return kClips;
}

std::string describe(const Voice& voice) {
    std::string text = voice.language;
    if (voice.variant) text += std::string("+") + voice.variant;
    if (voice.own.klatt > 0)
        text += "+ours: klatt " + std::to_string(voice.own.klatt) + ", " +
                std::to_string(voice.own.pitchLow) + "-" + std::to_string(voice.own.pitchHigh) +
                " Hz";
    return text + ", pitch " + std::to_string(voice.pitch) + ", " + std::to_string(voice.speed) +
           " wpm";
}

bool speak(const Voice& voice, const std::string& words, int pitchRaise, const std::string& work,
           Samples& out, std::string& error) {
    const std::string speech = work + ".speech.wav";
    const fs::path home = work + ".espeak";
    std::vector<std::string> args = {"espeak-ng"};
    std::string name = voice.language;
    if (voice.own.klatt > 0) {
        if (!prepareData(home, voice.own, error)) return false;
        args.push_back("--path=" + home.string());
        name += std::string("+") + kOwnVariant;
    } else if (voice.variant) {
        name += std::string("+") + voice.variant;
    }
    const int pitch = std::clamp(voice.pitch + pitchRaise, 0, 99);
    args.insert(args.end(), {"-v", name, "-p", std::to_string(pitch), "-s",
                             std::to_string(voice.speed), "-w", speech, words});
    // espeak-ng's sound library starts a sound-server client even when it only writes a file,
    // and that client makes itself a folder in its home.
    std::error_code made;
    fs::create_directories(home, made);
    bool ok = runTool(args, error, {}, home.string());
    int rate = 0;
    if (ok) ok = readWav(speech, out, rate, error);
    if (ok && rate != kRate) {
        error = speech + ": espeak-ng spoke at " + std::to_string(rate) + " Hz, not " +
                std::to_string(kRate);
        ok = false;
    }
    std::error_code ec;
    fs::remove(speech, ec);
    fs::remove_all(home, ec);
    return ok;
}

bool makePraise(const PraiseClip& clip, const Voice& voice, const std::string& work, Samples& out,
                std::string& error) {
    Samples words;
    if (!speak(voice, clip.words, clip.pitchRaise, work, words, error)) return false;
    level(words, kMix.voice, kMix.ceiling);
    out = clip.fanfare ? fanfare() : Samples{};
    level(out, kMix.effects, kMix.ceiling);
    const int start = clip.fanfare ? at(0.55) : 0;
    ensure(out, start + static_cast<int>(words.size()));
    for (size_t i = 0; i < words.size(); ++i) out[start + i] += words[i];
    // The chime's tail under the first word must not push the clip past the ceiling.
    limit(out, kMix.ceiling);
    return true;
}

}  // namespace assetgen
