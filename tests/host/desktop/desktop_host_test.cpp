// The desktop host class: every bridge method through JNI, its "host" event and what it does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/jni/embedded_jvm.h"
#include "engine/jni/host_natives.h"
#include "engine/jni/static_method.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/shared_jvm.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trace_capture.h"

// Calls the Java host class through JNI as the bridge would, then looks at what came of it: the
// "host" trace event, the files in a temporary pictures folder, and what the two native callbacks
// noted down. A typical test writes Image_Save.png into the data folder, makes a call, and reads
// the pictures folder or the globals. The host class and its registered natives outlive a single
// test, so SetUp installs the callbacks and sets both folders again before each one.
MAKEOVER_JVM_SANITIZER_OPTIONS

using testing_support::FileSizeLimit;
using testing_support::TempFolder;
using testing_support::TraceCapture;
namespace fs = std::filesystem;

namespace {

// Both globals are written by callbacks that capture nothing and so cannot reach the fixture.
int gEndGameCalls = 0;
std::vector<std::string> gSaveFailures;

class DesktopHost : public testing::Test {
  protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests use env without checking
    // it.
    void SetUp() override {
        env = testing_support::sharedJvm({engine::desktopHostJar()});
        ASSERT_NE(env, nullptr);
        ASSERT_TRUE(engine::installHostNatives(
            env, MAKEOVER_HOST_CLASS, [] { ++gEndGameCalls; },
            [](const std::string& why) { gSaveFailures.push_back(why); }));
        // The Pictures folder is only named here, not made, which lets a test put a plain file at
        // that path.
        ASSERT_TRUE(engine::setHostFolders(env, data.path(), pictures.file("Pictures")));
        // The globals outlive the fixture, so one test's calls would otherwise count in the next.
        gEndGameCalls = 0;
        gSaveFailures.clear();
    }

    // Calls a host method the way the bridge does; the boolean goes only to "(Z)" methods.
    bool call(const char* name, const char* signature) {
        engine::StaticMethod m;
        if (!engine::findStaticMethod(m, MAKEOVER_HOST_CLASS, name, signature)) {
            ADD_FAILURE() << "no host method " << name << signature;
            return false;
        }
        bool answer = false;
        // The JNI call functions are variadic and check no arguments, so the choice by signature
        // must match the Java method. Any signature other than these two is called as a void
        // method without arguments; "()I" would end up there too.
        if (std::string(signature) == "(Z)V")
            m.env->CallStaticVoidMethod(m.classRef, m.method, static_cast<jboolean>(true));
        else if (std::string(signature) == "()Z")
            answer = m.env->CallStaticBooleanMethod(m.classRef, m.method);
        else
            m.env->CallStaticVoidMethod(m.classRef, m.method);
        // Native code that does not return to Java keeps its local references until it deletes
        // them. This is one of the few JNI functions allowed while an exception is pending, so it
        // can come before the check.
        m.env->DeleteLocalRef(m.classRef);
        EXPECT_FALSE(engine::clearPendingException(env, name)) << name << " threw";
        return answer;
    }

    // Lists every entry, hidden names included, so a count of pictures also catches a leftover
    // temporary. A folder that does not exist counts as empty, because directory_iterator would
    // throw on it.
    std::vector<fs::path> savedPictures() const {
        std::vector<fs::path> out;
        if (!fs::exists(pictures.file("Pictures"))) return out;
        for (const auto& entry : fs::directory_iterator(pictures.file("Pictures")))
            out.push_back(entry.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    JNIEnv* env = nullptr;
    TempFolder data;
    TempFolder pictures;
};

TEST_F(DesktopHost, EveryBridgeMethodExistsAndReportsItsCall) {
    struct Case {
        const char* name;
        const char* signature;
        const char* args;
    } cases[] = {
        {"showInterstitial", "()V", "[]"}, {"SaveImageAndroidJNI", "(Z)V", "[true]"},
        {"shareGame", "(Z)V", "[true]"},   {"OpenMoreGame", "()V", "[]"},
        {"openRateGame", "()V", "[]"},     {"BackButtonClicked", "()V", "[]"},
        {"bannerEnabled", "()V", "[]"},    {"isInterstitialAvailable", "()Z", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that exactly one event can be demanded. No screenshot
        // has been written, so the save and share calls have nothing to copy here.
        TraceCapture capture;
        call(c.name, c.signature);
        auto events = capture.ofType("host");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].keys, (std::vector<std::string>{"method", "signature", "args"}));
        EXPECT_EQ(std::get<std::string>(events[0].fields["method"]), c.name);
        EXPECT_EQ(std::get<std::string>(events[0].fields["signature"]), c.signature);
        EXPECT_EQ(std::get<std::string>(events[0].fields["args"]), c.args);
    }
}

TEST_F(DesktopHost, SavingCopiesTheScreenshotIntoPicturesUnderNewTimeStampedNames) {
    data.write("Image_Save.png", "first picture");
    call("SaveImageAndroidJNI", "(Z)V");
    data.write("Image_Save.png", "second picture");
    call("SaveImageAndroidJNI", "(Z)V");

    auto saved = savedPictures();
    ASSERT_EQ(saved.size(), 2u);
    // Two saves in a row can fall in the same second, when the time stamp alone would give one
    // name twice. The optional group allows a number after it, as in
    // makeover-20270103-125037-2.png.
    const std::regex name(R"(makeover-\d{8}-\d{6}(-\d+)?\.png)");
    std::vector<std::string> contents;
    for (const auto& path : saved) {
        EXPECT_TRUE(std::regex_match(path.filename().string(), name)) << path;
        contents.push_back(testing_support::readFile(path.string()));
    }
    // Name order is not save order: '-' sorts before '.', so a name with a number comes ahead of
    // the same stamp without one. The contents are therefore compared sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first picture", "second picture"}));
    EXPECT_EQ(data.read("Image_Save.png"), "second picture");  // the game's own file stays
}

TEST_F(DesktopHost, SharingAlsoPutsTheScreenshotWhereThePlayerCanFindIt) {
    data.write("Image_Save.png", "picture");
    call("shareGame", "(Z)V");
    EXPECT_EQ(savedPictures().size(), 1u);
}

TEST_F(DesktopHost, WithoutAScreenshotSavingAndSharingDoNothingAndThrowNothing) {
    call("SaveImageAndroidJNI", "(Z)V");
    call("shareGame", "(Z)V");
    EXPECT_TRUE(savedPictures().empty());
}

TEST_F(DesktopHost, AnUnwritablePicturesFolderIsReportedNotThrown) {
    data.write("Image_Save.png", "picture");
    // A file in the folder's place stops even root, which a folder without write permission would
    // not.
    pictures.write("Pictures", "a file where the folder should be");
    call("SaveImageAndroidJNI", "(Z)V");
    EXPECT_EQ(pictures.read("Pictures"), "a file where the folder should be");
    ASSERT_EQ(gSaveFailures.size(), 1u);
    EXPECT_NE(gSaveFailures[0].find("could not save the picture in " + pictures.file("Pictures")),
              std::string::npos)
        << gSaveFailures[0];
}

// A copy is made whole under a hidden name before it takes its own, and nothing of it is left
// beside the pictures: not after a save, and not after one a full disk (a file size limit here)
// cut short, which is told to the native side and leaves no cut-short picture.
TEST_F(DesktopHost, ACopyCutShortLeavesNoPictureAndNoTemporaryAndIsReported) {
    // 65,536 bytes, four times the limit set below, so the second copy must break off partway
    // while the first, without a limit, goes through.
    data.write("Image_Save.png", std::string(64 * 1024, 'p'));
    call("SaveImageAndroidJNI", "(Z)V");
    ASSERT_EQ(savedPictures().size(), 1u);
    EXPECT_EQ(fs::file_size(savedPictures()[0]), 64u * 1024);
    EXPECT_TRUE(gSaveFailures.empty());
    {
        FileSizeLimit limit(16 * 1024);
        call("SaveImageAndroidJNI", "(Z)V");
    }
    EXPECT_EQ(savedPictures().size(), 1u) << "a cut-short copy took a picture's name";
    ASSERT_EQ(gSaveFailures.size(), 1u);
    // The system's text for a write past the file size limit, so the report carries the cause as
    // well as the folder.
    EXPECT_NE(gSaveFailures[0].find("File too large"), std::string::npos) << gSaveFailures[0];
}

// What a kill during a copy left, once too old to be a copy still going on, goes at the next
// start; a fresh one and the player's pictures stay.
TEST_F(DesktopHost, StaleTemporariesInThePicturesFolderAreRemovedAtStart) {
    const fs::path folder = pictures.file("Pictures");
    fs::create_directories(folder);
    // The stream is a temporary that closes at the end of its statement; the age is set after
    // that, since a later write would renew the time.
    const auto plant = [&](const std::string& name, std::chrono::seconds age) {
        std::ofstream(folder / name) << "cut short";
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
    };
    // Removal takes both a hidden name and enough age: the first file has both, the second is too
    // young, and the third is a month old but has a picture's name.
    plant(".makeover-0123456789ab", std::chrono::hours(2));
    plant(".makeover-fresh", std::chrono::seconds(5));
    plant("makeover-20270103-125037.png", std::chrono::hours(24 * 30));

    engine::StaticMethod sweep;
    // Looked up directly because call() has no branch for a method that returns an int. The answer
    // is the number of files removed, 1 of the 3.
    ASSERT_TRUE(
        engine::findStaticMethod(sweep, MAKEOVER_HOST_CLASS, "removeStaleTemporaries", "()I"));
    EXPECT_EQ(sweep.env->CallStaticIntMethod(sweep.classRef, sweep.method), 1);
    sweep.env->DeleteLocalRef(sweep.classRef);
    EXPECT_FALSE(fs::exists(folder / ".makeover-0123456789ab"));
    EXPECT_TRUE(fs::exists(folder / ".makeover-fresh"));
    EXPECT_TRUE(fs::exists(folder / "makeover-20270103-125037.png"));
}

TEST_F(DesktopHost, TheBackKeyEndsTheGameThroughTheRegisteredNative) {
    call("BackButtonClicked", "()V");
    EXPECT_EQ(gEndGameCalls, 1);
}

TEST_F(DesktopHost, WithoutNativesTheHostStillAnswersAndThrowsNothing) {
    jclass cls = env->FindClass(MAKEOVER_HOST_CLASS);
    ASSERT_NE(cls, nullptr);
    // This strips the class for the whole JVM, not just this test; the next SetUp registers the
    // natives again.
    ASSERT_EQ(env->UnregisterNatives(cls), 0);
    env->DeleteLocalRef(cls);
    TraceCapture capture;
    call("BackButtonClicked", "()V");
    call("OpenMoreGame", "()V");
    EXPECT_EQ(gEndGameCalls, 0);
    // No event arrives either, so the host's events also travel through a registered native.
    EXPECT_TRUE(capture.ofType("host").empty());
}

TEST_F(DesktopHost, NoAdvertisementIsEverAvailable) {
    // A failed lookup also returns false, but call() records a failure then, so it cannot pass for
    // this answer.
    EXPECT_FALSE(call("isInterstitialAvailable", "()Z"));
}

}  // namespace
