// Which voice a child understands best. Every candidate voice speaks every spoken clip exactly as
// the asset generator makes it (levels, chime, MP3); Debian's pocketsphinx with its US English
// model listens, and the bench counts the words it got right. A clip is recognised when all of
// its words were heard. First every candidate is heard alone; then the game's voice, espeak-ng's
// default and the best heard friendly voices are heard over the music, the clip starting at
// several places of the loop, with the music at its level in the mix and softer and louder.
//
// usage: voice_bench [--jobs N] [--benchmark_filter=REGEX]
// (the filter picks candidates by name; other --benchmark_ flags of scripts/bench.sh are ignored)
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench/support/results_file.h"
#include "bench/voice/listening.h"
#include "bench/voice/recognition.h"
#include "music.h"
#include "praise.h"
#include "wave.h"

namespace {

using assetgen::OwnVariant;
using assetgen::PraiseClip;
using assetgen::Samples;
using assetgen::Voice;
using namespace voicebench;

// ---- the candidates: espeak-ng's default, its own variants, and variants of ours

// espeak-ng as it speaks when asked for nothing: the voice every other is judged against.
constexpr Voice kDefaultVoice = {"en", nullptr, {}, 50, 175};

constexpr const char* kShippedVariants[] = {
    "f1", "f2", "f3", "f4", "f5", "klatt", "klatt2", "klatt3", "klatt4", "klatt5", "klatt6"};
constexpr int kShippedPitches[] = {50, 70, 99};
// The Klatt synthesiser (the clearest consonants) raised to a woman's or a child's pitch.
constexpr OwnVariant kOwnVariants[] = {
    {1, 160, 240}, {1, 180, 270}, {1, 200, 300}, {3, 160, 240}, {3, 180, 270},
    {3, 200, 300}, {6, 160, 240}, {6, 180, 270}, {6, 200, 300},
};
constexpr int kSpeeds[] = {140, 160, 175};

// A voice a child finds friendly: high (a woman's or a child's), and moving, not a monotone.
constexpr double kFriendlyMedianHz = 190;
constexpr double kLivelySemitones = 4;

// ---- over the music

constexpr int kFinalists = 6;   // the best heard friendly voices, beside the game's and default
constexpr int kPlacements = 8;  // where a clip starts in the loop, evenly spread
// The music under the words, in dB from its level in the mix (0).
constexpr double kMusicSteps[] = {-12, -6, 0, 6};
constexpr size_t kMixStep = 2;

constexpr int kRecogniserRate = 16000;
constexpr float kListeningPeak = 0.5f;  // the listener's volume: every clip is heard this loud

std::vector<Voice> candidates() {
    std::vector<Voice> all = {kDefaultVoice, assetgen::kPraiseVoice};
    for (const char* variant : kShippedVariants)
        for (int pitch : kShippedPitches)
            for (int speed : kSpeeds) all.push_back({"en-us", variant, {}, pitch, speed});
    for (const OwnVariant& own : kOwnVariants)
        for (int speed : kSpeeds) all.push_back({"en-us", nullptr, own, 50, speed});
    // The game's voice is usually one of the grid: keep it once.
    std::vector<Voice> unique;
    for (const Voice& v : all) {
        bool seen = false;
        for (const Voice& u : unique) seen = seen || assetgen::describe(u) == assetgen::describe(v);
        if (!seen) unique.push_back(v);
    }
    return unique;
}

struct Heard {
    int clips = 0;  // recognised: every word heard
    int words = 0;  // words heard
    int tries = 0;  // clips heard

    Heard& operator+=(const Heard& o) {
        clips += o.clips, words += o.words, tries += o.tries;
        return *this;
    }
};

struct Result {
    Voice voice;
    std::string name;
    Heard alone;
    std::vector<std::string> heardAlone;  // what the recogniser made of each clip
    std::vector<Heard> overMusic;         // one for each of kMusicSteps; empty unless a finalist
    std::vector<Heard> clipsOverMix;      // one for each clip, over the music in the mix
    PitchFigures pitch;
    bool friendly = false;
    std::string error;
};

// Runs task(0) .. task(count - 1) on `jobs` threads.
void runTasks(size_t count, unsigned jobs, const std::function<void(size_t)>& task) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < jobs; ++w)
        workers.emplace_back([&] {
            for (size_t t; (t = next++) < count;) task(t);
        });
    for (std::thread& t : workers) t.join();
}

// The clip as the game ships it: made by the generator's code, encoded and decoded again.
bool shippedClip(const Voice& voice, const PraiseClip& clip, const std::string& work, Samples& out,
                 int& rate, std::string& error) {
    Samples made;
    const std::string mp3 = work + ".mp3", decoded = work + ".decoded.wav";
    const bool ok = assetgen::makePraise(clip, voice, work, made, error) &&
                    assetgen::encodeMp3(made, mp3, work, false, error) &&
                    assetgen::runTool({"mpg123", "-q", "-w", decoded, mp3}, error) &&
                    assetgen::readWav(decoded, out, rate, error);
    std::error_code ec;
    std::filesystem::remove(mp3, ec);
    std::filesystem::remove(decoded, ec);
    return ok;
}

// What the recogniser makes of `s`, scored against the clip's words.
bool hear(Samples s, int rate, const PraiseClip& clip, const SpeechModel& model,
          const std::string& work, Heard& heard, std::string& error, std::string* said = nullptr) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0)
        for (float& v : s) v *= kListeningPeak / loudest;
    const std::string wav = work + ".16k.wav";
    std::string text;
    if (!assetgen::writeWav(resample(s, rate, kRecogniserRate), kRecogniserRate, wav)) {
        error = wav + ": cannot be written";
        return false;
    }
    const bool ran = recognise(model, wav, work, text, error);
    std::error_code ec;
    std::filesystem::remove(wav, ec);
    if (!ran) return false;
    const std::vector<std::string> words = wordsOf(clip.words);
    const int got = wordsHeard(words, wordsOf(text));
    heard.words += got;
    heard.clips += got == static_cast<int>(words.size());
    heard.tries += 1;
    if (said) *said = text;
    return true;
}

// ---- the tables

std::string fraction(int got, int of) {
    return std::to_string(got) + "/" + std::to_string(of);
}

std::string fraction(const Heard& h) {
    return fraction(h.clips, h.tries);
}

auto aloneKey(const Result& r) {
    return std::make_tuple(r.alone.clips, r.alone.words);
}

// Heard over the music in the mix first, then alone, then by words.
auto overallKey(const Result& r) {
    const Heard mix = r.overMusic.empty() ? Heard{} : r.overMusic[kMixStep];
    return std::make_tuple(mix.clips, r.alone.clips, mix.words, r.alone.words);
}

// The game's voice beside espeak-ng's default in results.json. More is better here, so these
// figures carry no bound: the printed verdicts above judge them.
bool writeFigures(const Result& game, const Result& fallback) {
    const std::string against = "espeak-ng's default voice";
    const Heard& inMix = game.overMusic[kMixStep];
    const Heard& fallbackInMix = fallback.overMusic[kMixStep];
    const std::vector<bench::Result> figures = {
        {"praise clips recognised, heard alone", double(game.alone.clips),
         "clips of " + std::to_string(game.alone.tries), against, double(fallback.alone.clips),
         std::nullopt},
        {"praise clips recognised over the music in the mix", double(inMix.clips),
         "clips of " + std::to_string(inMix.tries), against, double(fallbackInMix.clips),
         std::nullopt},
        {"the voice's median pitch", game.pitch.medianHz, "Hz", against, fallback.pitch.medianHz,
         std::nullopt},
        {"the voice's pitch range", game.pitch.rangeSemitones, "semitones", against,
         fallback.pitch.rangeSemitones, std::nullopt},
    };
    std::string error;
    if (bench::writeResults(bench::resultsFile(), figures, error)) return true;
    std::fprintf(stderr, "voice_bench: %s\n", error.c_str());
    return false;
}

const char* yesNo(bool ok) {
    return ok ? "yes" : "NO";
}

std::string marks(const Result& r, const std::string& game, const std::string& fallback) {
    std::string m = r.friendly ? "  friendly" : "";
    if (r.name == game) m += "  <- the game's";
    if (r.name == fallback) m += "  <- espeak-ng's default";
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::regex filter(".*");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--jobs" && i + 1 < argc) {
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (arg.rfind("--benchmark_filter=", 0) == 0) {
            filter = std::regex(arg.substr(19));
        } else if (arg.rfind("--benchmark_", 0) != 0) {
            std::fprintf(stderr, "usage: voice_bench [--jobs N] [--benchmark_filter=REGEX]\n");
            return 1;
        }
    }
    const SpeechModel model;
    if (const std::string missing = missingRecogniser(model); !missing.empty()) {
        std::fprintf(stderr,
                     "voice_bench: no recogniser here (missing:%s); install Debian's "
                     "pocketsphinx and pocketsphinx-en-us\n",
                     missing.c_str());
        return 1;
    }
    const std::string game = assetgen::describe(assetgen::kPraiseVoice);
    const std::string fallback = assetgen::describe(kDefaultVoice);
    std::vector<Result> results;
    for (const Voice& voice : candidates()) {
        Result r;
        r.voice = voice;
        r.name = assetgen::describe(voice);
        if (std::regex_search(r.name, filter)) results.push_back(std::move(r));
    }
    const std::span<const PraiseClip> clips = assetgen::praiseClips();
    const size_t n = clips.size();
    int allWords = 0;
    for (const PraiseClip& clip : clips) allWords += static_cast<int>(wordsOf(clip.words).size());

    std::string folderTemplate =
        (std::filesystem::temp_directory_path() / "voice_bench.XXXXXX").string();
    const char* folder = mkdtemp(folderTemplate.data());
    if (!folder) {
        std::perror("voice_bench: a temporary folder");
        return 1;
    }
    auto workFor = [&](size_t task) { return std::string(folder) + "/" + std::to_string(task); };
    std::printf("voice_bench: %zu voices x %zu clips, %u at a time\n", results.size(), n, jobs);
    std::fflush(stdout);

    // Alone: each task one voice and clip, adding into its own slot, summed after the join.
    struct AloneSlot {
        Heard heard;
        std::string heardText;
        std::vector<double> pitches;
        std::string error;
    };
    std::vector<AloneSlot> alone(results.size() * n);
    runTasks(alone.size(), jobs, [&](size_t t) {
        const Result& r = results[t / n];
        const PraiseClip& clip = clips[t % n];
        Samples s;
        int rate = 0;
        if (!shippedClip(r.voice, clip, workFor(t), s, rate, alone[t].error) ||
            !hear(s, rate, clip, model, workFor(t), alone[t].heard, alone[t].error,
                  &alone[t].heardText))
            return;
        // The chime's bells would read as a voice: pitch comes from the plain words.
        if (!clip.fanfare) addPitches(s, rate, alone[t].pitches);
    });
    for (size_t i = 0; i < results.size(); ++i) {
        Result& r = results[i];
        std::vector<double> pitches;
        for (size_t c = 0; c < n; ++c) {
            const AloneSlot& slot = alone[i * n + c];
            r.alone += slot.heard;
            r.heardAlone.push_back(slot.heardText);
            pitches.insert(pitches.end(), slot.pitches.begin(), slot.pitches.end());
            if (r.error.empty()) r.error = slot.error;
        }
        r.pitch = pitchFigures(pitches);
        r.friendly =
            r.pitch.medianHz >= kFriendlyMedianHz && r.pitch.rangeSemitones >= kLivelySemitones;
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return aloneKey(a) > aloneKey(b); });

    // Over the music: the finalists, every clip at every placement and music step.
    std::vector<Result*> finalists;
    int friendlyTaken = 0;
    for (Result& r : results) {
        const bool top = r.friendly && friendlyTaken < kFinalists;
        friendlyTaken += top;
        if (top || r.name == game || r.name == fallback) finalists.push_back(&r);
    }
    const Samples music = assetgen::makeMusic();
    struct MusicSlot {
        std::vector<Heard> heard = std::vector<Heard>(std::size(kMusicSteps));
        std::string error;
    };
    std::vector<MusicSlot> overMusic(finalists.size() * n * kPlacements);
    runTasks(overMusic.size(), jobs, [&](size_t t) {
        const Result& r = *finalists[t / (n * kPlacements)];
        const PraiseClip& clip = clips[t / kPlacements % n];
        const size_t start = t % kPlacements * music.size() / kPlacements;
        MusicSlot& slot = overMusic[t];
        Samples s;
        int rate = 0;
        if (!shippedClip(r.voice, clip, workFor(t), s, rate, slot.error)) return;
        for (size_t step = 0; step < std::size(kMusicSteps); ++step) {
            const double gain = std::pow(10.0, kMusicSteps[step] / 20);
            Samples mixed = s;
            for (size_t i = 0; i < mixed.size(); ++i)
                mixed[i] += static_cast<float>(gain * music[(start + i) % music.size()]);
            if (!hear(mixed, rate, clip, model, workFor(t), slot.heard[step], slot.error)) return;
        }
    });
    for (size_t f = 0; f < finalists.size(); ++f) {
        Result& r = *finalists[f];
        r.overMusic.assign(std::size(kMusicSteps), Heard{});
        r.clipsOverMix.assign(n, Heard{});
        for (size_t k = 0; k < n * kPlacements; ++k) {
            const MusicSlot& slot = overMusic[f * n * kPlacements + k];
            for (size_t step = 0; step < slot.heard.size(); ++step)
                r.overMusic[step] += slot.heard[step];
            r.clipsOverMix[k / kPlacements] += slot.heard[kMixStep];
            if (r.error.empty()) r.error = slot.error;
        }
    }
    std::filesystem::remove_all(folder);

    int failures = 0;
    for (const Result& r : results) {
        if (r.error.empty()) continue;
        std::fprintf(stderr, "voice_bench: %s: %s\n", r.name.c_str(), r.error.c_str());
        ++failures;
    }

    std::printf("\nalone: every clip once\n%-52s %-6s %-6s %-7s %-7s\n", "voice (espeak-ng)",
                "clips", "words", "median", "range");
    for (const Result& r : results)
        std::printf("%-52s %-6s %-6s %4.0f Hz %4.1f st%s\n", r.name.c_str(),
                    fraction(r.alone).c_str(), fraction(r.alone.words, allWords).c_str(),
                    r.pitch.medianHz, r.pitch.rangeSemitones, marks(r, game, fallback).c_str());

    std::stable_sort(finalists.begin(), finalists.end(), [](const Result* a, const Result* b) {
        return overallKey(*a) > overallKey(*b);
    });
    std::printf(
        "\nover the music: clips recognised, each clip at %d places of the loop, the "
        "music this far from its level in the mix\n%-52s %-7s",
        kPlacements, "voice (espeak-ng)", "alone");
    for (double db : kMusicSteps) std::printf(" %+3.0f dB  ", db);
    std::printf("\n");
    for (const Result* r : finalists) {
        std::printf("%-52s %-7s", r->name.c_str(), fraction(r->alone).c_str());
        for (const Heard& h : r->overMusic) std::printf(" %-9s", fraction(h).c_str());
        std::printf("%s\n", marks(*r, game, fallback).c_str());
    }

    const Result* gameResult = nullptr;
    const Result* defaultResult = nullptr;
    const Result* best = nullptr;
    for (const Result* r : finalists) {
        if (r->name == game) gameResult = r;
        if (r->name == fallback) defaultResult = r;
        if (r->friendly && !best) best = r;
    }
    for (const Result* r : {gameResult, defaultResult}) {
        if (!r) continue;
        std::printf(
            "\neach clip: how often it was recognised over the music in the mix, and "
            "what was heard of it alone\n%s\n",
            r->name.c_str());
        for (size_t c = 0; c < n; ++c) {
            std::string text = r->heardAlone[c];
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
                text.pop_back();
            std::printf("  %-18s %-15s %-5s heard \"%s\"\n", clips[c].file, clips[c].words,
                        fraction(r->clipsOverMix[c]).c_str(), text.c_str());
        }
    }
    if (gameResult && defaultResult) {
        const Heard& g = gameResult->overMusic[kMixStep];
        const Heard& d = defaultResult->overMusic[kMixStep];
        std::printf(
            "\nthe game's voice is heard at least as well as espeak-ng's default, alone "
            "and over the music: %s\n",
            yesNo(gameResult->alone.clips >= defaultResult->alone.clips && g.clips >= d.clips));
        std::printf(
            "the game's voice is high and lively (median %.0f Hz or more, %.0f semitones "
            "or more): %s\n",
            kFriendlyMedianHz, kLivelySemitones, yesNo(gameResult->friendly));
    }
    if (gameResult && best)
        std::printf("the best heard friendly voice: %s; the game's is as good: %s\n",
                    best->name.c_str(), yesNo(overallKey(*gameResult) >= overallKey(*best)));
    if (gameResult && defaultResult && !writeFigures(*gameResult, *defaultResult)) ++failures;
    return failures == 0 ? 0 : 1;
}
