// A phone without its host: no Java VM at all, or a host activity whose every method throws.
// Every button that calls the host still does its own part of the game.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "bridge/ad_call_jni.h"
#include "engine/input/touch.h"
#include "engine/jni/java_vm.h"
#include "scenes/title/hello_world.h"
#include "tests/faults/fault_run.h"

namespace faults {
namespace {

constexpr const char* kThrowingHost = "org/makeover/test/ThrowingHost";
constexpr const char* kRecordingHost = "org/makeover/test/RecordingHost";

class HostRun : public FaultRun {
  protected:
    // The title's host buttons and its back key, pressed once each.
    void pressTheTitlesHostButtons() {
        tapNode(title()->moreButton);
        tapNode(title()->rateButton);
        game().key(engine::KeyCode::Back);
    }
};

TEST_F(HostRun, WithoutAJavaVMEveryHostCallDoesNothingAndTheWholeGamePlays) {
    ASSERT_TRUE(launch());  // no VM, as with --host none
    ASSERT_EQ(engine::javaVM(), nullptr);
    ASSERT_TRUE(titleButtonsArrive());
    pressTheTitlesHostButtons();
    EXPECT_EQ(game().sceneName(), "HelloWorld");
    EXPECT_TRUE(framesKeepRunning());

    ASSERT_TRUE(playWholeGame());
    EXPECT_TRUE(hostMethods().empty());
    // Photo and share were both written even though nobody was there to take them.
    EXPECT_EQ(game().events("file").size(), 2u);
    EXPECT_TRUE(game().logTexts("engine").empty()) << game().logTexts("engine").front();
}

class ThrowingHostRun : public HostRun {
  protected:
    void SetUp() override {
        gametest::HarnessOptions options;
        options.javaHost = true;
        options.hostClass = kThrowingHost;
        ASSERT_TRUE(launch(options));
    }
    // One warning that names the method and says what the host threw.
    ::testing::AssertionResult describedOnce(const char* method, const char* thrown) const {
        const std::vector<std::string> lines = linesNaming(std::string(method) + ":");
        if (lines.size() != 1)
            return ::testing::AssertionFailure() << lines.size() << " lines name " << method;
        if (lines[0].find(thrown) == std::string::npos)
            return ::testing::AssertionFailure()
                   << "\"" << lines[0] << "\" does not say " << thrown;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ThrowingHostRun, EachThrowIsDescribedClearedAndTheWholeGamePlays) {
    ASSERT_TRUE(titleButtonsArrive());
    pressTheTitlesHostButtons();
    EXPECT_TRUE(describedOnce("OpenMoreGame", "IllegalStateException"));
    EXPECT_TRUE(describedOnce("openRateGame", "UnsupportedOperationException"));
    EXPECT_TRUE(describedOnce("BackButtonClicked", "back key handler is broken"));
    EXPECT_TRUE(framesKeepRunning());

    ASSERT_TRUE(playWholeGame());
    // The make-up's next button and the done button each asked for an advert.
    EXPECT_EQ(linesNaming("showInterstitial:").size(), 2u);
    EXPECT_TRUE(describedOnce("SaveImageAndroidJNI", "SecurityException"));
    EXPECT_TRUE(describedOnce("shareGame", "no share sheet"));
    EXPECT_EQ(game().events("file").size(), 2u);
}

TEST_F(ThrowingHostRun, TheNextCallIntoJavaStillWorksAfterAThrow) {
    ASSERT_TRUE(titleButtonsArrive());
    tapNode(title()->moreButton);
    JNIEnv* env = engine::currentEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());

    // The same running game, now reaching a host that answers: the back key gets through.
    AdCall_Jni::setHostClass(kRecordingHost);
    game().key(engine::KeyCode::Back);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"BackButtonClicked"}));
}

}  // namespace
}  // namespace faults
