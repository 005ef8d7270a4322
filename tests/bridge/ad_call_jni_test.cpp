// The host bridge over a real JVM: the right method, signature and argument, one call each, and a
// quiet no-op where the host lacks a method.
#include "bridge/ad_call_jni.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/jni/java_vm.h"
#include "engine/jni/plain_host.h"
#include "tests/support/case_name.h"
#include "tests/support/game_harness.h"

namespace {

using gametest::Event;
using gametest::GameHarness;
using gametest::HarnessOptions;

// Gives the harness a Java host of the named class. The tests below that build GameHarness without
// these options start with no Java VM.
HarnessOptions hostedBy(const char* hostClass) {
    HarnessOptions options;
    options.javaHost = true;
    options.hostClass = hostClass;
    return options;
}

constexpr const char* kRecording = "org/makeover/test/RecordingHost";
constexpr const char* kSilent = "org/makeover/test/SilentHost";
constexpr const char* kThrowing = "org/makeover/test/ThrowingHost";

// One bridge call and what the host should see of it. The args text is the recorded form of the
// argument: "true", "false", or empty for a method that takes none.
struct Operation {
    const char* name;
    std::function<void()> call;
    const char* method;
    const char* signature;
    const char* args;
};

// GoogleTest finds this by the argument's type and prints the row's name in failure messages in
// place of the struct's raw bytes.
void PrintTo(const Operation& c, std::ostream* out) {
    *out << c.name;
}

// Host names often differ from the bridge's: showFullScreenAd has to arrive as showInterstitial.
// In the signatures Z is a boolean and V is void, so "(Z)V" takes a flag and returns nothing.
// SaveImageToJNI has a row for each flag value, so a bridge that sent a constant would fail one of
// them.
const Operation kOperations[] = {
    {"showFullScreenAd", [] { AdCall_Jni::showFullScreenAd(); }, "showInterstitial", "()V", ""},
    {"SaveImageToJNI", [] { AdCall_Jni::SaveImageToJNI(true); }, "SaveImageAndroidJNI", "(Z)V",
     "true"},
    {"SaveImageToJNIFalse", [] { AdCall_Jni::SaveImageToJNI(false); }, "SaveImageAndroidJNI",
     "(Z)V", "false"},
    {"ShareImageToJNI", [] { AdCall_Jni::ShareImageToJNI(true); }, "shareGame", "(Z)V", "true"},
    {"MoreGame", [] { AdCall_Jni::MoreGame(); }, "OpenMoreGame", "()V", ""},
    {"RateGame", [] { AdCall_Jni::RateGame(); }, "openRateGame", "()V", ""},
    {"BackButtonClicked", [] { AdCall_Jni::BackButtonClicked(); }, "BackButtonClicked", "()V", ""},
    {"showSmallBanner", [] { AdCall_Jni::showSmallBanner(); }, "bannerEnabled", "()V", ""},
    {"isFull_PageAdAvailable", [] { AdCall_Jni::isFull_PageAdAvailable(); },
     "isInterstitialAvailable", "()Z", ""},
};

class BridgeOperation : public ::testing::TestWithParam<Operation> {};

TEST_P(BridgeOperation, CallsItsHostMethodOnceWithItsArgument) {
    const Operation& op = GetParam();
    GameHarness game(hostedBy(kRecording));
    op.call();
    const std::vector<Event> calls = game.events("host");
    // This has to stop the test when it fails, since the lines after it index the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text("method"), op.method);
    EXPECT_EQ(calls[0].text("signature"), op.signature);
    EXPECT_EQ(calls[0].text("args"), op.args);
}

TEST_P(BridgeOperation, DoesNothingWhenTheHostLacksTheMethod) {
    const Operation& op = GetParam();
    GameHarness game(hostedBy(kSilent));
    op.call();
    EXPECT_TRUE(game.events("host").empty());
    // Only the availability query speaks about a missing method.
    if (std::string(op.name) != "isFull_PageAdAvailable") {
        EXPECT_TRUE(game.logTexts("makeover").empty());
    }
}

TEST_P(BridgeOperation, DoesNothingWithoutAJavaVM) {
    const Operation& op = GetParam();
    GameHarness game;  // no VM, as a desktop run with `--host none`
    op.call();
    EXPECT_TRUE(game.events("host").empty());
}

// A host that is not Java, as the page is in a browser: it offers every host method and keeps
// each call it gets.
class PlainRecordingHost : public engine::PlainHost {
  public:
    // Compared with the class the bridge is set to at that moment, so the lookup succeeds
    // whichever host class the build names.
    bool hasClass(std::string_view path) override { return path == AdCall_Jni::hostClass(); }
    bool offers(std::string_view method, std::string_view signature) override {
        // Name and signature must match the same row. A bridge that asked for the right name with
        // the wrong signature would be told the method is missing, and the test would then count
        // no calls.
        for (const Operation& op : kOperations)
            if (method == op.method && signature == op.signature) return true;
        return false;
    }
    engine::HostAnswer call(std::string_view method, std::string_view signature,
                            std::span<const engine::HostArgument> args) override {
        std::string text;
        // The texts are joined with nothing between them, which is enough because no operation in
        // the table passes more than one argument. A call without arguments leaves the text empty,
        // as its row expects.
        for (const engine::HostArgument& a : args) text += a.integer ? "true" : "false";
        calls.push_back({std::string(method), std::string(signature), text});
        // A default answer is enough here: the test checks what reached the host and ignores what
        // the query returned.
        return {};
    }
    struct Call {
        std::string method, signature, args;
    };
    std::vector<Call> calls;
};

TEST_P(BridgeOperation, ReachesAHostThatIsNotJavaTheSameWay) {
    const Operation& op = GetParam();
    GameHarness game;
    PlainRecordingHost host;
    // The VM is built on the host, so it is declared after it and destroyed before it.
    engine::PlainHostVM vm(host);
    engine::setJavaVM(vm.vm());
    op.call();
    // The VM is unset before the first check because a failing ASSERT returns at once, which would
    // leave the engine pointing at a VM that has gone out of scope.
    engine::setJavaVM(nullptr);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].method, op.method);
    EXPECT_EQ(host.calls[0].signature, op.signature);
    EXPECT_EQ(host.calls[0].args, op.args);
    // The class reference the lookup handed out was given back.
    EXPECT_EQ(vm.liveLocalReferences(), 0);
}

// Runs each BridgeOperation test once for each row of the table, with test names taken from the
// rows.
INSTANTIATE_TEST_SUITE_P(AdCallJni, BridgeOperation, ::testing::ValuesIn(kOperations),
                         testing_support::NamedAfterRow());

// The query's log lines and host call, in the order they happened.
std::vector<std::string> queryTrail(const GameHarness& game) {
    // Log lines and host calls go into one list, so their order relative to each other is checked
    // too. Lines under other tags are dropped, and the "host " prefix keeps a call from being
    // mistaken for a log line.
    std::vector<std::string> trail;
    for (const Event& event : game.events()) {
        if (event.type == "log" && event.text("tag") == "makeover")
            trail.push_back(event.text("text"));
        if (event.type == "host") trail.push_back("host " + event.text("method"));
    }
    return trail;
}

// ready is what the host is told to report and answer is what the bridge must return. The trail is
// the full list of log lines and host calls expected in between.
struct QueryCase {
    const char* name;
    const char* hostClass;
    bool ready;
    bool answer;
    std::vector<std::string> trail;
};

void PrintTo(const QueryCase& c, std::ostream* out) {
    *out << c.name;
}

// The texts are compared exactly, with their spelling and their leading and trailing spaces. A
// host that is not ready gets the same trail as a ready one without the last line, and a missing
// method ends the trail before any host call.
const QueryCase kQueryCases[] = {
    {"Ready",
     kRecording,
     true,
     true,
     {" Befor ..... AdCall-jni Method Called on .....", "AdCall-jni Method Called on .....",
      "host isInterstitialAvailable", " Full Page is Loaded "}},
    {"NotReady",
     kRecording,
     false,
     false,
     {" Befor ..... AdCall-jni Method Called on .....", "AdCall-jni Method Called on .....",
      "host isInterstitialAvailable"}},
    {"MethodMissing",
     kSilent,
     false,
     false,
     {" Befor ..... AdCall-jni Method Called on .....",
      "Static Method Not Available in Java Class.. Plz Define "}},
};

class AvailabilityQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(AvailabilityQuery, LogsItsLinesInOrderAndReturnsTheHostsAnswer) {
    const QueryCase& c = GetParam();
    GameHarness game(hostedBy(c.hostClass));
    // Set before the query runs, as the host's answer depends on it.
    game.setInterstitialReady(c.ready);
    EXPECT_EQ(AdCall_Jni::isFull_PageAdAvailable(), c.answer);
    EXPECT_EQ(queryTrail(game), c.trail);
}

INSTANTIATE_TEST_SUITE_P(AdCallJni, AvailabilityQuery, ::testing::ValuesIn(kQueryCases),
                         testing_support::NamedAfterRow());

TEST(AdCallJni, AThrowingHostLeavesNoExceptionPendingForTheNextCall) {
    GameHarness game(hostedBy(kThrowing));
    AdCall_Jni::MoreGame();
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());  // throws too: no answer is "no"
    // JNI allows very few calls while an exception is pending, so one left over from the host
    // would spoil the next bridge call.
    JNIEnv* env = engine::currentEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());

    // The bridge still reaches a well-behaved host afterwards.
    AdCall_Jni::setHostClass(kRecording);
    AdCall_Jni::RateGame();
    // One event in all: neither call to the throwing host was recorded, only the RateGame that
    // followed.
    ASSERT_EQ(game.events("host").size(), 1u);
    EXPECT_EQ(game.events("host")[0].text("method"), "openRateGame");
}

TEST(AdCallJni, AnEmptyHostClassRestoresTheBuildsHostActivity) {
    // Another class is set first, so that the reset below has something to undo. The reset also
    // leaves the build's own class in place for tests that run later in the same process.
    AdCall_Jni::setHostClass(kSilent);
    EXPECT_EQ(AdCall_Jni::hostClass(), kSilent);
    AdCall_Jni::setHostClass("");
    EXPECT_EQ(AdCall_Jni::hostClass(), MAKEOVER_HOST_CLASS);
}

}  // namespace
