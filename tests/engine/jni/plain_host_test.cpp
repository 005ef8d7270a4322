// The JNI of a host that is not Java: the lookup finds what the host offers and nothing else,
// calls carry their arguments in every calling form, and a failing host surfaces as a Java
// exception the engine reports and clears.
#include "engine/jni/plain_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/jni/java_vm.h"
#include "engine/jni/static_method.h"

namespace {

// Puts a FakeHost behind a PlainHostVM and calls it through a JNIEnv, the way native code calls
// Java. A lookup succeeds when the host knows the class and offers the method with that signature;
// a call then arrives in FakeHost::call, which records it and returns an answer or a failure. The
// fixture installs the VM as the engine's Java VM and sends the log into logged, and undoes both
// afterwards. A successful lookup hands over a class reference that the test has to delete, which
// is what the checks of liveLocalReferences watch.
constexpr const char* kHostClass = "org/makeover/host/PageHost";

struct Call {
    std::string method, signature;
    std::vector<engine::HostArgument> args;
};

class FakeHost : public engine::PlainHost {
  public:
    bool hasClass(std::string_view path) override { return path == kHostClass; }
    bool offers(std::string_view method, std::string_view signature) override {
        // In JNI signatures Z, I, J and D stand for boolean, int, long and double, and a V after
        // the parentheses for no result.
        return (method == "take" && signature == "(ZIJD)V") ||
               (method == "ready" && signature == "()Z") ||
               (method == "fail" && signature == "()V");
    }
    engine::HostAnswer call(std::string_view method, std::string_view signature,
                            std::span<const engine::HostArgument> args) override {
        // The views and the span refer to the caller's storage, so they are copied for a look
        // after the call has returned.
        calls.push_back({std::string(method), std::string(signature), {args.begin(), args.end()}});
        // The second field marks the call as failed; the name and the text after it are what the
        // engine later logs as the exception.
        if (method == "fail") return {false, true, "TypeError", "the page has no such thing"};
        return {answer};
    }

    std::vector<Call> calls;
    bool answer = false;
};

class PlainHostTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::setJavaVM(vm.vm());
        engine::setLogToStderr(false);
        engine::setLogSink([this](engine::LogPriority, std::string_view, std::string_view text) {
            logged.emplace_back(text);
        });
    }
    // The sink captures the fixture, and the engine holds its VM, so both are taken back before
    // the members are destroyed.
    void TearDown() override {
        engine::setJavaVM(nullptr);
        engine::setLogSink({});
        engine::setLogToStderr(true);
    }

    FakeHost host;
    // Declared after host, so it is built from a finished host and destroyed before it.
    engine::PlainHostVM vm{host};
    std::vector<std::string> logged;
};

struct Lookup {
    const char* what;
    const char* classPath;
    const char* method;
    const char* signature;
    bool found;
};

TEST_F(PlainHostTest, TheLookupFindsExactlyWhatTheHostOffers) {
    // Class, name and whole signature have to match together: ready exists as "()Z", so asking for
    // it as "()V" is a miss.
    const Lookup lookups[] = {
        {"an offered method", kHostClass, "ready", "()Z", true},
        {"another class", "org/makeover/host/Other", "ready", "()Z", false},
        {"a method not offered", kHostClass, "missing", "()V", false},
        {"an offered name with another signature", kHostClass, "ready", "()V", false},
        {"an object parameter", kHostClass, "take", "(Ljava/lang/String;)V", false},
        {"a broken signature", kHostClass, "ready", "()", false},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.what);
        engine::StaticMethod m;
        EXPECT_EQ(engine::findStaticMethod(m, l.classPath, l.method, l.signature), l.found);
        if (l.found) {
            EXPECT_EQ(m.env, vm.env());
            // Without this the reference count checked below would not return to 0.
            m.env->DeleteLocalRef(m.classRef);
        }
        // A miss leaves nothing behind: no exception pending, no reference kept.
        EXPECT_FALSE(vm.env()->ExceptionCheck());
        EXPECT_EQ(vm.liveLocalReferences(), 0);
    }
    // Looking a method up asks the host what it offers but does not call it.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PlainHostTest, ArgumentsArriveInOrderThroughEveryCallingForm) {
    engine::StaticMethod m;
    ASSERT_TRUE(engine::findStaticMethod(m, kHostClass, "take", "(ZIJD)V"));
    JNIEnv* env = m.env;
    // Passed as C varargs, where a jboolean is promoted to int, so each argument has to be read
    // back by its signature letter. 1 << 40 does not fit in 32 bits and would expose a long read
    // as an int.
    env->CallStaticVoidMethod(m.classRef, m.method, jboolean(JNI_TRUE), jint(-7), jlong(1) << 40,
                              2.5);
    // This form reads an array of unions: each element is set through the member its letter names,
    // z, i, j, d for "ZIJD".
    jvalue values[4];
    values[0].z = JNI_FALSE;
    values[1].i = 12;
    values[2].j = -3;
    values[3].d = 0.25;
    env->CallStaticVoidMethodA(m.classRef, m.method, values);
    env->DeleteLocalRef(m.classRef);

    ASSERT_EQ(host.calls.size(), 2u);
    for (const Call& call : host.calls) {
        EXPECT_EQ(call.method, "take");
        EXPECT_EQ(call.signature, "(ZIJD)V");
        ASSERT_EQ(call.args.size(), 4u);
        EXPECT_EQ(std::string(
                      {call.args[0].type, call.args[1].type, call.args[2].type, call.args[3].type}),
                  "ZIJD");
    }
    EXPECT_EQ(host.calls[0].args[0].integer, 1);
    EXPECT_EQ(host.calls[0].args[1].integer, -7);
    EXPECT_EQ(host.calls[0].args[2].integer, std::int64_t(1) << 40);
    EXPECT_EQ(host.calls[0].args[3].real, 2.5);
    EXPECT_EQ(host.calls[1].args[0].integer, 0);
    EXPECT_EQ(host.calls[1].args[1].integer, 12);
    EXPECT_EQ(host.calls[1].args[2].integer, -3);
    EXPECT_EQ(host.calls[1].args[3].real, 0.25);
    EXPECT_EQ(vm.liveLocalReferences(), 0);
}

TEST_F(PlainHostTest, ABooleanMethodGivesTheHostsAnswer) {
    engine::StaticMethod m;
    ASSERT_TRUE(engine::findStaticMethod(m, kHostClass, "ready", "()Z"));
    EXPECT_EQ(m.env->CallStaticBooleanMethod(m.classRef, m.method), JNI_FALSE);
    // The same looked-up method is called again after the host changes its mind, so a fixed or
    // remembered answer would fail one of the two checks.
    host.answer = true;
    EXPECT_EQ(m.env->CallStaticBooleanMethod(m.classRef, m.method), JNI_TRUE);
    m.env->DeleteLocalRef(m.classRef);
}

TEST_F(PlainHostTest, AFailingHostIsReportedLikeAJavaExceptionAndCleared) {
    engine::StaticMethod m;
    ASSERT_TRUE(engine::findStaticMethod(m, kHostClass, "fail", "()V"));
    // A JNI call does not throw in C++: the failure stays pending on the env until it is cleared.
    m.env->CallStaticVoidMethod(m.classRef, m.method);
    EXPECT_TRUE(m.env->ExceptionCheck());
    EXPECT_TRUE(engine::clearPendingException(m.env, "fail"));
    EXPECT_FALSE(m.env->ExceptionCheck());
    m.env->DeleteLocalRef(m.classRef);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "fail: Java threw TypeError: the page has no such thing");
    EXPECT_EQ(vm.liveLocalReferences(), 0);
}

}  // namespace
