// A run from start to end: folders, event log, platform, the game's init hook and launch, then the
// script, the demo or the player's own hands, and a clean shutdown.
#include "runner/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/audio_engine.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_system.h"
#include "runner/demo.h"
#include "runner/event_log.h"
#include "runner/input_recorder.h"
#include "runner/monkey.h"
#include "runner/output_file.h"
#include "runner/run_place.h"
#include "runner/scene_dump.h"
#include "runner/script_player.h"
#include "runner/utf8.h"

namespace runner {

namespace {

namespace fs = std::filesystem;

void say(const std::string& text) {
    std::fprintf(stderr, "makeover: %s\n", text.c_str());
}

// A monkey or headless run without --seed repeats the same run every time.
constexpr std::uint64_t kDefaultMonkeySeed = 1;

std::uint64_t monkeySeed(const Options& options) {
    return options.seed.value_or(kDefaultMonkeySeed);
}

std::string defaultAssetFolder() {
#ifdef MAKEOVER_BUILD_ASSETS
    if (fs::is_directory(MAKEOVER_BUILD_ASSETS)) return MAKEOVER_BUILD_ASSETS;
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("assets") : (exe.parent_path() / "assets").string();
}

class Session;
// The host may call back at any time while the VM lives, which outlasts a session.
Session* gLiveSession = nullptr;

// Everything one run holds, torn down in the reverse order of its making.
class Session {
  public:
    Session(const Options& options, const std::function<void()>& initHook)
        : options_(options), initHook_(initHook) {
        gLiveSession = this;
    }
    ~Session() {
        shutdown();
        gLiveSession = nullptr;
    }
    void endGame() {
        // Under the monkey the host's end of the game is only noted: the run goes on.
        if (options_.monkey) {
            ++hostEnds_;
            return;
        }
        gameEnded_ = true;
        if (platform_) platform_->requestEnd();
    }
    // A run's copies of the photo are among its own files: one the host could not make fails the
    // run. In the player's own game the host has told the player, and the game goes on.
    void hostSaveFailed(const std::string& why) {
        if (!isScriptedRun()) return;
        say("the desktop host " + why);
        ++hostSaveFailures_;
    }

    // The whole run, then the shutdown, whose last lines still count against the event log.
    int run();

  private:
    int runGame();
    bool prepareFolders();
    bool startHost();
    std::string hostPicturesFolder() const;  // empty: the host's own choice
    bool startPlatform();
    bool shot(const std::string& name);
    bool dump(const std::string& name);
    bool stopped() const { return gameEnded_ || (platform_ && platform_->ended()); }
    bool isScriptedRun() const {
        return !options_.script.empty() || options_.demo || options_.monkey;
    }
    void record(const engine::PlatformInput& input);
    int play(const Script& script);
    void playByHand();
    int runMonkeyOn();
    void shutdown();

    const Options& options_;
    const std::function<void()>& initHook_;
    fs::path out_;
    // First made, last gone: every engine service of the run.
    engine::Runtime runtime_;
    EventLog log_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<InputRecorder> recorder_;
    std::vector<std::string> shots_;  // in the order taken, for the contact sheet
    bool gameEnded_ = false;          // the host ended the game (the back key on the title)
    std::int64_t hostEnds_ = 0;       // times the host asked to end a monkey run
    int hostSaveFailures_ = 0;        // copies of the photo the host could not make
};

// The monkey keeps the host out unless asked for it: a monkey takes hundreds of photos, and the
// host copies every one.
bool Session::startHost() {
    HostRequest request;
    request.choice = options_.host;
    if (options_.monkey && options_.host != HostChoice::Java) request.choice = HostChoice::None;
    request.dataFolder = engine::FileSystem::instance().writablePath();
    request.picturesFolder = hostPicturesFolder();
    // The host's back key on the title ends the game, as leaving the activity would.
    request.endGame = [] {
        if (gLiveSession) gLiveSession->endGame();
    };
    request.saveFailed = [](const std::string& why) {
        if (gLiveSession) gLiveSession->hostSaveFailed(why);
    };
    request.say = say;
    return runPlace().startHost(request);
}

// Only a player's own game in a window puts the host's copies of the photo into the player's
// pictures folder (the host finds that folder from the account, whatever HOME says). A script,
// the demo and the monkey are runs, not play: their copies stay with their other files.
std::string Session::hostPicturesFolder() const {
    if (!isScriptedRun()) return {};
    if (!out_.empty()) return (out_ / "pictures").string();
    const std::string writable = engine::FileSystem::instance().writablePath();
    return writable + (options_.monkey ? "/monkey-pictures" : "/pictures");
}

bool Session::prepareFolders() {
    std::error_code ec;
    if (!options_.out.empty()) {
        out_ = options_.out;
        // A folder that cannot be made is named with its own reason (a read-only disk, say),
        // not with the "no such file" that opening the log in it would give.
        if (fs::create_directories(out_, ec); ec) {
            say("cannot make the folder " + out_.string() + ": " + ec.message());
            return false;
        }
        // The program's own writes there go through temporaries too; a killed run leaves them.
        if (int removed = engine::removeStaleTemporaries(out_.string()))
            say("removed " + std::to_string(removed) + " unfinished temporary file" +
                (removed == 1 ? "" : "s") + " left in " + out_.string());
        std::string error;
        if (!log_.open((out_ / "events.jsonl").string(), error)) {
            say(error);
            return false;
        }
    }
    engine::FileSystem& files = engine::FileSystem::instance();
    std::string assets = options_.assets.empty() ? defaultAssetFolder() : options_.assets;
    if (!fs::is_directory(assets))
        say("no asset folder at " + assets + ": the game will show nothing");
    files.setAssetRoot(assets);
    // A demo is a show, not the player's own game: unless told otherwise it keeps its stored
    // settings and its photo inside --out, next to its shots.
    std::string data = options_.data;
    if (data.empty() && options_.demo) data = (out_ / "data").string();
    if (!data.empty()) {
        fs::create_directories(data, ec);
        files.setWritableFolder(data);
    }
    return true;
}

bool Session::startPlatform() {
    engine::PlatformOptions platformOptions;
    platformOptions.pixelWidth = options_.screenWidth;
    platformOptions.pixelHeight = options_.screenHeight;
    platformOptions.title = "makeover";
    RunPlace& place = runPlace();
    bool headless = options_.headless || !place.screenAvailable() || options_.monkey;
    if (!headless) {
        platform_ = engine::createPlatform(place.screenPlatform(), platformOptions);
        if (!platform_) {
            say("cannot open a window here; run with --headless");
            return false;
        }
        if (!engine::AudioEngine::instance().useBackend(place.screenAudio()))
            engine::AudioEngine::instance().useBackend("silent");
    } else {
        platformOptions.graphics = place.offscreenGraphics();
        platform_ = engine::createPlatform("headless", platformOptions);
        if (!platform_) {
            say("the headless platform is missing from this build");
            return false;
        }
        engine::AudioEngine::instance().useBackend("recorder");
    }
    log_.setClock([this] { return platform_ ? platform_->now() : 0.0; });
    return true;
}

bool Session::shot(const std::string& name) {
    engine::Renderer* renderer = engine::SceneManager::instance().renderer();
    engine::Image image = renderer ? renderer->readScreen() : engine::Image{};
    if (image.empty()) {
        say("shot " + name + ": there is no picture (no GL context)");
        return false;
    }
    MuteTrace mute;
    std::string error;
    if (!engine::savePng(image, (out_ / name).string(), &error)) {
        say("shot " + name + ": " + error);
        return false;
    }
    shots_.push_back(name);
    return true;
}

bool Session::dump(const std::string& name) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    engine::Scene* scene = manager.runningScene();
    std::string text = scene ? dumpScene(*scene, manager.visibleSize()) : std::string("null\n");
    std::string error;
    if (!writeOutputFile((out_ / name).string(), text, error, NamedBy::Script)) {
        say("dump " + name + ": " + error);
        return false;
    }
    return true;
}

int Session::play(const Script& script) {
    PlayerHooks hooks;
    hooks.shot = [this](const std::string& name) { return shot(name); };
    hooks.dump = [this](const std::string& name) { return dump(name); };
    hooks.stopped = [this] { return stopped(); };
    ScriptPlayer player(*platform_, std::move(hooks));
    player.play(script);
    return player.failures();
}

// The recording hears what the platform delivered, whether a script or the player's hands sent it.
void Session::record(const engine::PlatformInput& input) {
    switch (input.kind) {
        case engine::PlatformInput::Kind::Touch:
            recorder_->touch(input.phase, input.pixels);
            break;
        case engine::PlatformInput::Kind::Key:
            // "key back" presses and releases: it is written once, at the release.
            if (input.key == engine::KeyCode::Back && !input.pressed) recorder_->backKey();
            break;
        case engine::PlatformInput::Kind::Background:
            recorder_->background();
            break;
        case engine::PlatformInput::Kind::Foreground:
            recorder_->foreground();
            break;
    }
}

void Session::playByHand() {
    runPlace().playByHand(*platform_);
}

int Session::run() {
    int status = runGame();
    shutdown();
    if (!log_.failure().empty()) {
        say(log_.failure() + "; the event log ends with the last whole line before it");
        if (status == kExitFinished) status = kExitFailed;
    }
    return status;
}

int Session::runGame() {
    if (options_.monkey && (options_.demo || !options_.script.empty())) {
        say("--monkey plays by itself: it cannot be combined with --script or --demo");
        return kExitBadUsage;
    }
    std::optional<Script> script;
    if (!options_.script.empty()) {
        ParsedScript parsed = loadScript(options_.script);
        if (!parsed.script) {
            say(parsed.error.describe(options_.script) + "; nothing was run");
            return kExitBadUsage;
        }
        script = std::move(parsed.script);
    } else if (options_.demo) {
        ParsedScript parsed = parseScript(demoScript());
        if (!parsed.script) {
            say("the built-in demo is broken: " + parsed.error.describe("demo"));
            return kExitFailed;
        }
        script = std::move(parsed.script);
    }
    bool headless = options_.headless || !runPlace().screenAvailable() || options_.monkey;
    if (!script && headless && !options_.monkey) {
        say("nothing to play without a window: give --script FILE or --demo");
        return kExitBadUsage;
    }
    if (script && options_.out.empty()) {
        for (const Command& command : script->commands)
            if (command.kind == CommandKind::Shot || command.kind == CommandKind::Dump) {
                say(printable(options_.script) + ":" + std::to_string(command.line) + ": " +
                    printable(command.name) + " needs --out DIR to go into; nothing was run");
                return kExitBadUsage;
            }
    }
    if (!options_.record.empty()) {
        // Found out before the game starts, not after the player has played.
        int fd = ::open(options_.record.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            say("cannot write the recording to " + options_.record + ": " + std::strerror(errno));
            return kExitFailed;
        }
        ::close(fd);
    }
    if (!prepareFolders()) return kExitFailed;

    // The game's own lines and events land in the log from its very first one.
    if (log_.isOpen()) log_.attach();
    // Headless runs repeat to the byte even without --seed; a window draws afresh each time.
    if (options_.seed || options_.monkey || headless) engine::seedRandom(monkeySeed(options_));
    // As on a phone, the VM exists before the game library is loaded.
    if (!startHost()) return kExitFailed;
    initHook_();
    if (!startPlatform()) return kExitFailed;
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>([this] { return platform_->frameCount(); });
        platform_->setInputObserver([this](const engine::PlatformInput& input) { record(input); });
    }

    if (!platform_->launch()) {
        say("the game did not launch");
        return kExitFailed;
    }
    if (options_.monkey) return runMonkeyOn();
    int failures = 0;
    if (script)
        failures = play(*script);
    else
        playByHand();
    if (gameEnded_) say("the game was ended through its host (the back key on the title)");

    if (options_.demo) {
        std::string error;
        if (!runPlace().writeContactSheet(out_, shots_, out_ / "contact_sheet.png", error)) {
            say("no contact sheet could be made: " + error);
            ++failures;
        }
    }
    if (recorder_) {
        std::string error;
        if (!recorder_->save(options_.record, error)) {
            say(error);
            ++failures;
        }
    }
    return failures == 0 && hostSaveFailures_ == 0 ? kExitFinished : kExitFailed;
}

int Session::runMonkeyOn() {
    MonkeyOptions monkey;
    monkey.events = *options_.monkey;
    monkey.seed = monkeySeed(options_);
    MonkeyHooks hooks;
    if (log_.isOpen()) {
        hooks.trace = [this](const char* type, std::span<const engine::TraceField> fields) {
            log_.write(type, fields);
        };
        hooks.log = [this](engine::LogPriority, std::string_view tag, std::string_view text) {
            log_.writeLogLine(tag, text);
        };
    }
    MonkeyReport report = runMonkey(*platform_, monkey, hooks);
    std::fputs(describeMonkeyReport(report, monkey).c_str(), stdout);
    if (hostEnds_ > 0)
        std::printf("  the host was asked to end the game %lld times; the run went on\n",
                    static_cast<long long>(hostEnds_));
    std::fflush(stdout);
    return report.failure.empty() && hostSaveFailures_ == 0 ? kExitFinished : kExitFailed;
}

void Session::shutdown() {
    if (platform_) {
        // The last lines (scenes leaving) keep the time the run ended at.
        double end = platform_->now();
        log_.setClock([end] { return end; });
        engine::AudioEngine::instance().useBackend("silent");
        platform_->setInputObserver({});
        platform_.reset();
    }
    // The game never deletes its application: it ends with the process, as the run does here.
    delete engine::Application::instance();
    log_.close();
}

}  // namespace

int runSession(const Options& options, const std::function<void()>& initHook) {
    Session session(options, initHook);
    return session.run();
}

}  // namespace runner
