// Whole runs in-process on the headless platform, with a tiny stand-in game: what the event log,
// shots, dumps and recordings say must follow from the script alone.
#include "runner/session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/atomic_file.h"

namespace fs = std::filesystem;

// The stand-in game's classes live in the global namespace, as the game's own do, so the log and
// the dump name them plainly.

// A square that follows the finger: a plain coloured node, so shots show where the touch went.
class Marker : public engine::Node {
  public:
    static Marker* create() { return engine::makeAutoreleased<Marker>(); }
    // Only the node's own origin goes through the transform, and the size is used as set. A move
    // of the node or of its parents shows in a shot, but a scale or a rotation on them would not
    // change the square's size or turn it.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld) override {
        engine::Size size = contentSize();
        engine::Vec2 corner = toWorld.apply(engine::Vec2{0, 0});
        renderer.drawColorRect(engine::Rect(corner, size), {1, 0.5f, 0, 1});
    }
};

// Gives each input a visible trace: a touch moves the marker, plays a sound and logs a random
// draw, and a release logs its place or key. A run's event log therefore depends on the script,
// the clock and the random source alike, which is what the tests below compare.
class TapLayer : public engine::Layer {
  public:
    static TapLayer* create() { return engine::makeAutoreleased<TapLayer>(); }
    // False from here means that no layer was made. The marker is checked before the listeners go
    // in, because their handlers use it without a check.
    bool init() override {
        if (!Layer::init()) return false;
        marker_ = Marker::create();
        if (!marker_) return false;
        marker_->setName("marker");
        marker_->setContentSize({48, 48});
        // The z-order of 3 has no effect on drawing with a single child; it is there for the dump
        // test to find.
        addChild(marker_, 3);
        auto* touch = engine::TouchListener::create();
        touch->onBegan = [this](engine::Touch& t) {
            marker_->setPosition(t.location());
            engine::AudioEngine::instance().playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);
            // Puts the random stream into the event log: two runs whose sources differ show it
            // here, and two with the same source must log the same number for the same touch.
            engine::logLine(engine::LogPriority::Debug, "stand-in", "draw %u",
                            engine::random32() % 1000);
            return true;
        };
        touch->onMoved = [this](engine::Touch& t) { marker_->setPosition(t.location()); };
        touch->onEnded = [](engine::Touch& t) {
            // %f prints six decimals, so a release at 384, 512 reads
            // "x==>384.000000,y==>512.000000", the exact text the tests search for.
            engine::logLine(engine::LogPriority::Debug, "stand-in", "x==>%f,y==>%f", t.location().x,
                            t.location().y);
        };
        engine::EventDispatcher::instance().addListener(touch, this);
        auto* keys = engine::KeyListener::create();
        // Logs on release, not on press, so a key of the script gives one line.
        keys->onReleased = [](engine::KeyCode code) {
            engine::logLine(engine::LogPriority::Debug, "stand-in", "key %d",
                            static_cast<int>(code));
        };
        engine::EventDispatcher::instance().addListener(keys, this);
        return true;
    }

  private:
    // A plain pointer to a child that addChild has put in the tree; set once in init and used by
    // the touch handlers.
    Marker* marker_ = nullptr;
};

class StandInApp : public engine::Application {
  public:
    bool launchFinished() override {
        auto& manager = engine::SceneManager::instance();
        // Fixed height keeps 1024 design units from top to bottom and lets the width follow the
        // screen: 1080 × 1920 shows 1080 * 1024 / 1920 = 576 units across. The shot test's numbers
        // rest on this.
        manager.setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
        // Started during launch, before any frame has run, so the music event carries game time 0.
        engine::AudioEngine::instance().playMusic("BG.mp3", true);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(TapLayer::create());
        manager.runFirstScene(scene);
        return true;
    }
    // Stops the loop and pauses the music; enteredForeground undoes both in the same order. The
    // script's background and foreground lines lead here, and the log's lifecycle events show it.
    void enteredBackground() override {
        engine::SceneManager::instance().stopLoop();
        engine::AudioEngine::instance().pauseMusic();
    }
    void enteredForeground() override {
        engine::SceneManager::instance().startLoop();
        engine::AudioEngine::instance().resumeMusic();
    }
};

void initStandIn() {
    // Like the game's init hook: the application object of the run, which the run ends.
    if (!engine::Application::instance()) new StandInApp();
}

namespace {

// Reads in binary so that pictures compare byte for byte. A file that cannot be opened gives an
// empty string, so a search for expected text fails on a missing file too.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a folder of its own. Every run of a test writes to its own named folder under it
// but shares one data folder, so a second run also meets whatever the first one saved there.
class SessionTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("makeover_session_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, since some tests check
        // that a file does not exist.
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        // The random source and the log switch belong to the whole process, so both are put back
        // for the next test.
        engine::setRandomSource({});
        engine::setLogToStderr(true);
        fs::remove_all(root_);
    }

    fs::path write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed out.
        std::ofstream(root_ / name, std::ios::binary) << text;
        return root_ / name;
    }

    // Plays a script through the same option parser a command line would use and returns the exit
    // code. The output goes to the folder named by out under the test's root.
    int run(const std::string& out, const fs::path& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {"--headless",
                                          "--out",
                                          (root_ / out).string(),
                                          "--data",
                                          (root_ / "data").string(),
                                          "--host",
                                          "none",
                                          "--script",
                                          script.string()};
        words.insert(words.end(), extra.begin(), extra.end());
        // These are views into the strings of words, so they are made only after the last insert,
        // which could move the strings, and words must outlive the parse.
        std::vector<std::string_view> args(words.begin(), words.end());
        runner::ParsedOptions parsed = runner::parseOptions(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        return runner::runSession(*parsed.options, initStandIn);
    }

    fs::path root_;
};

// Touches, a key, a trip to the background, a shot and a dump in one script. The first wait puts
// the tap at 0.5 seconds, the time its sound carries in the log. Both the tap and the drag begin a
// touch, so the random source is drawn from twice.
const char* kScript =
    "wait 0.5\n"
    "tap 384 512\n"
    "wait 0.25\n"
    "drag 100 100 700 900 0.5\n"
    "key back\n"
    "background\nwait 0.1\nforeground\n"
    "shot end.png\n"
    "dump end.json\n"
    "wait 0.2\n";

TEST_F(SessionTest, TheSameScriptAndSeedGiveTheSameLogAndPictures) {
    fs::path script = write("s.txt", kScript);
    // Asserted, not just expected: comparing files means nothing if a run did not finish.
    ASSERT_EQ(run("a", script, {"--seed", "7"}), runner::kExitFinished);
    ASSERT_EQ(run("b", script, {"--seed", "7"}), runner::kExitFinished);
    std::string a = readFile(root_ / "a" / "events.jsonl");
    EXPECT_EQ(a, readFile(root_ / "b" / "events.jsonl"));
    EXPECT_EQ(readFile(root_ / "a" / "end.png"), readFile(root_ / "b" / "end.png"));
    EXPECT_EQ(readFile(root_ / "a" / "end.json"), readFile(root_ / "b" / "end.json"));

    // What the script did is all there, stamped with game time.
    EXPECT_NE(a.find("{\"t\":0,\"type\":\"scene\",\"name\":\"TapLayer\"}"), std::string::npos) << a;
    EXPECT_NE(
        a.find("{\"t\":0,\"type\":\"music\",\"op\":\"play\",\"file\":\"BG.mp3\",\"loop\":true}"),
        std::string::npos);
    EXPECT_NE(
        a.find("{\"t\":0.5,\"type\":\"effect\",\"file\":\"tap.mp3\",\"loop\":false,\"pitch\":1,"
               "\"pan\":0,\"gain\":1}"),
        std::string::npos);
    EXPECT_NE(
        a.find("\"type\":\"log\",\"tag\":\"stand-in\",\"text\":\"x==>384.000000,y==>512.000000\""),
        std::string::npos);
    // The drag's release, at its end point.
    EXPECT_NE(a.find("\"text\":\"x==>700.000000,y==>900.000000\""), std::string::npos);
    EXPECT_NE(a.find("\"text\":\"key 6\""), std::string::npos);
    EXPECT_NE(a.find("\"type\":\"lifecycle\",\"op\":\"background\""), std::string::npos);
    EXPECT_NE(a.find("\"type\":\"lifecycle\",\"op\":\"start-loop\""), std::string::npos);
    // The runner's own files are not the game's writes.
    EXPECT_EQ(a.find("end.png"), std::string::npos);
}

// Each tap logs one number from 0 to 999, so at least one of three must differ between the seeds.
// The seeds are fixed, so the outcome does not vary from one test run to the next.
TEST_F(SessionTest, ADifferentSeedDrawsDifferently) {
    fs::path script = write("s.txt", "tap 1 1\ntap 2 2\ntap 3 3\n");
    ASSERT_EQ(run("a", script, {"--seed", "1"}), 0);
    ASSERT_EQ(run("b", script, {"--seed", "2"}), 0);
    EXPECT_NE(readFile(root_ / "a" / "events.jsonl"), readFile(root_ / "b" / "events.jsonl"));
}

// With no --seed the run must still set a repeatable source of its own at the start, not go on
// with whatever the process drew last.
TEST_F(SessionTest, HeadlessRunsWithoutASeedStillRepeat) {
    fs::path script = write("s.txt", "tap 1 1\ntap 2 2\ntap 3 3\n");
    ASSERT_EQ(run("a", script), 0);
    // Something else drawn in between must not leak into the next run.
    engine::random32();
    ASSERT_EQ(run("b", script), 0);
    EXPECT_EQ(readFile(root_ / "a" / "events.jsonl"), readFile(root_ / "b" / "events.jsonl"));
}

// A recording is itself a script. The tap comes back as a press, a wait of one frame at 60 per
// second (1 / 60 = 0.016667) and a release, and the rounded waits must still land every event on
// the same game time.
TEST_F(SessionTest, ARecordedSessionReplaysToTheSameLog) {
    fs::path script = write("s.txt", kScript);
    fs::path recording = root_ / "recorded.txt";
    ASSERT_EQ(run("a", script, {"--seed", "3", "--record", recording.string()}), 0);
    std::string recorded = readFile(recording);
    EXPECT_NE(recorded.find("down 384 512\nwait 0.016667\nup 384 512\n"), std::string::npos)
        << recorded;
    // The seed is given again because the random draws are in the log too.
    ASSERT_EQ(run("b", recording, {"--seed", "3"}), 0);
    EXPECT_EQ(readFile(root_ / "a" / "events.jsonl"), readFile(root_ / "b" / "events.jsonl"));
}

TEST_F(SessionTest, ShotsShowTheFrameAndDumpsTheTreeInReferenceUnits) {
    // A 1080 × 1920 screen: visible 576 × 1024, so reference x is squeezed by 0.75.
    fs::path script = write("s.txt", "tap 384 256\nwait 0.1\nshot s.png\ndump d.json\n");
    // The scale is 1920 / 1024 = 1.875 pixels to a design unit. Reference x 384 is design x 384 *
    // 0.75 = 288, and 288 * 1.875 = 540.
    ASSERT_EQ(run("a", script, {"--screen", "1080x1920"}), 0);
    std::optional<engine::Image> shot = engine::loadPngFile((root_ / "a" / "s.png").string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1080);
    ASSERT_EQ(shot->height, 1920);
    // The marker sits at reference (384, 256): pixels (540, 1920 - 256 * 1.875 = 1440).
    EXPECT_EQ(shot->pixel(540, 1440), (engine::Color4B{255, 128, 0, 255}));
    // Well outside the marker, which is 48 * 1.875 = 90 pixels wide, so the empty background
    // shows.
    EXPECT_EQ(shot->pixel(100, 100), (engine::Color4B{0, 0, 0, 255}));

    // The dump's box is in reference units: the width is 48 / 0.75 = 64 while the height stays 48,
    // so the corner lies at 384 - 32 = 352 and 256 - 24 = 232.
    std::string dump = readFile(root_ / "a" / "d.json");
    EXPECT_NE(dump.find("\"type\": \"Scene\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"type\": \"TapLayer\""), std::string::npos);
    // The marker: 48 design units square at design (288, 256), that is reference (384, 256).
    for (const char* field :
         {"\"name\": \"marker\"", "\"type\": \"Marker\"", "\"position\": [384, 256]",
          "\"box\": [352, 232, 64, 48]", "\"z\": 3"})
        EXPECT_NE(dump.find(field), std::string::npos) << field << "\n" << dump;
}

TEST_F(SessionTest, ShotsAndDumpsOfTheLongestLegalNameAreWritten) {
    // 251 + 4 and 250 + 5 characters both make 255, the usual limit for one file name. A writer
    // that built a temporary name by adding to the final one would go over it and fail.
    const std::string shot = std::string(251, 's') + ".png", dump = std::string(250, 'd') + ".json";
    fs::path script = write("s.txt", "shot " + shot + "\ndump " + dump + "\n");
    EXPECT_EQ(run("a", script), runner::kExitFinished);
    EXPECT_TRUE(fs::is_regular_file(root_ / "a" / shot));
    EXPECT_TRUE(fs::is_regular_file(root_ / "a" / dump));
}

// The fault is on the third line, after two good ones, so the whole script must be checked before
// any of it is played.
TEST_F(SessionTest, ABadScriptRunsNothing) {
    fs::path script = write("s.txt", "wait 1\ntap 1 2\nfly 3\n");
    EXPECT_EQ(run("a", script), runner::kExitBadUsage);
    // Not even the event log was begun.
    EXPECT_FALSE(fs::exists(root_ / "a" / "events.jsonl"));
}

TEST_F(SessionTest, AShotThatCannotBeWrittenFailsTheRunButPlaysOn) {
    // A folder where the picture should go: the save fails whoever runs the test.
    fs::create_directories(root_ / "a" / "blocked.png");
    fs::path script = write("s.txt", "shot blocked.png\ntap 10 20\n");
    testing::internal::CaptureStderr();
    // The tap comes after the failed shot, so its line in the log shows that the run went on,
    // while the exit code still reports the failure.
    EXPECT_EQ(run("a", script), runner::kExitFailed);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("blocked.png\": Is a directory"),
              std::string::npos);
    EXPECT_NE(readFile(root_ / "a" / "events.jsonl").find("x==>10.000000,y==>20.000000"),
              std::string::npos);
}

// A disk that fills up under any of the program's own files: the run plays on, then says which
// file and why, and exits 1.
TEST_F(SessionTest, EachOwnFileCutOffByAFullDiskFailsTheRunNamingTheFileAndTheReason) {
    // Each row names the one file whose write fails. The recording is written only when asked for,
    // so its row brings the option along.
    const struct {
        const char* what;
        const char* file;  // in the root folder
        std::vector<std::string> extra;
    } cases[] = {
        {"shot", "a/s.png", {}},
        {"dump", "a/d.json", {}},
        {"recording", "recorded.txt", {"--record", (root_ / "recorded.txt").string()}},
    };
    fs::path script = write("s.txt", "shot s.png\ndump d.json\ntap 10 20\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (root_ / c.file).string();
        // The fault hits one exact path, so the other files of the same run are written as usual.
        // The function refers to path, which lives for one pass of the loop, so it is taken out
        // again below before the pass ends.
        engine::setWriteFault([&](const std::string& p) { return p == path ? ENOSPC : 0; });
        testing::internal::CaptureStderr();
        EXPECT_EQ(run("a", script, c.extra), runner::kExitFailed);
        const std::string said = testing::internal::GetCapturedStderr();
        engine::setWriteFault({});
        EXPECT_NE(said.find("cannot write \"" + path + "\": No space left on device"),
                  std::string::npos)
            << said;
        // Nothing half-written may stay. The dump's case asks for more: the shot's case before it
        // wrote a/d.json in this same folder, so that older file must be gone as well.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_NE(readFile(root_ / "a" / "events.jsonl").find("x==>10.000000,y==>20.000000"),
                  std::string::npos);
    }
}

// Links planted in a shared --out at the names a run writes lead nowhere: each name gets the
// run's own file, and neither a file nor a device they point at is written.
TEST_F(SessionTest, LinksPlantedAtTheRunsOwnNamesAreReplacedNotFollowed) {
    fs::create_directories(root_ / "a");
    const fs::path victim = write("victim.txt", "the victim's own words");
    fs::create_symlink(victim, root_ / "a" / "events.jsonl");
    fs::create_symlink(victim, root_ / "a" / "s.png");
    // Every write to /dev/full fails for lack of space, so following this link would fail the run;
    // the exit code below shows that it was not followed.
    fs::create_symlink("/dev/full", root_ / "a" / "d.json");
    fs::path script = write("s.txt", "tap 10 20\nshot s.png\ndump d.json\n");
    EXPECT_EQ(run("a", script), runner::kExitFinished);
    // symlink_status looks at the name itself, where a plain status would follow a link and see
    // the victim as a regular file.
    for (const char* name : {"events.jsonl", "s.png", "d.json"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root_ / "a" / name))) << name;
    EXPECT_EQ(readFile(victim), "the victim's own words");
    EXPECT_NE(readFile(root_ / "a" / "events.jsonl").find("x==>10.000000"), std::string::npos);
    EXPECT_NE(readFile(root_ / "a" / "d.json").find("\"type\": \"Scene\""), std::string::npos);
}

TEST_F(SessionTest, AnEventLogWithNoRoomFailsTheRunNamingItAndTheReason) {
    // A device that is always full, at the log's name itself: a link to one would be replaced.
    fs::create_directories(root_ / "a");
    const fs::path log = root_ / "a" / "events.jsonl";
    // Making a device node needs privileges that an ordinary user lacks, so the test is skipped
    // there. The skip returns before the capture of stderr begins, so no capture is left open.
    if (::mknod(log.c_str(), S_IFCHR | 0644, ::makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device of our own can be made here";
    fs::path script = write("s.txt", "tap 10 20\nshot s.png\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("a", script), runner::kExitFailed);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("events.jsonl\": No space left on device"), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(root_ / "a" / "s.png")) << "the run played on";
}

}  // namespace
