// Static-method lookup and exception clearing against a real embedded JVM and a probe class.
#include "engine/jni/static_method.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/jni/java_vm.h"
#include "tests/support/shared_jvm.h"
#include "tests/support/trace_capture.h"

// Looks up and calls static methods of a Java probe class, and checks that failed lookups stay
// quiet while exceptions thrown by Java are logged and cleared. callVoid runs a method without
// arguments and leaves whatever it throws pending; lastCall asks the probe what it was last called
// with, which proves that an argument arrived on the Java side. TraceCapture collects the log
// lines a test then inspects. The JVM and the engine's pointer to it outlast a single test, so the
// test that clears the pointer puts it back.
MAKEOVER_JVM_SANITIZER_OPTIONS

using engine::StaticMethod;
using testing_support::TraceCapture;

namespace {

constexpr const char* kProbe = "org/makeover/probe/Probe";

class StaticMethods : public testing::Test {
  protected:
    void SetUp() override {
        // A process cannot create a second JVM, even after destroying the first, so the tests
        // share one.
        env = testing_support::sharedJvm({MAKEOVER_JNI_PROBE_JAR});
        ASSERT_NE(env, nullptr);
    }

    void callVoid(const char* name) {
        StaticMethod m;
        // A failed ASSERT in this helper ends the helper only; the test that called it goes on.
        ASSERT_TRUE(engine::findStaticMethod(m, kProbe, name, "()V"));
        m.env->CallStaticVoidMethod(m.classRef, m.method);
        // DeleteLocalRef is among the few JNI functions that may be called while an exception is
        // pending, so this is allowed after a method that threw.
        m.env->DeleteLocalRef(m.classRef);
    }

    std::string lastCall() {
        StaticMethod m;
        // "?" equals no expected text, so a failed lookup shows up as a failed comparison in the
        // test.
        if (!engine::findStaticMethod(m, kProbe, "lastCall", "()Ljava/lang/String;")) return "?";
        auto text = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classRef, m.method));
        const char* utf = env->GetStringUTFChars(text, nullptr);
        // The characters are lent until they are released, so they are copied first.
        std::string out = utf;
        env->ReleaseStringUTFChars(text, utf);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(m.classRef);
        return out;
    }

    JNIEnv* env = nullptr;
};

TEST_F(StaticMethods, APresentMethodIsCalledWithItsBooleanArgument) {
    StaticMethod m;
    ASSERT_TRUE(engine::findStaticMethod(m, kProbe, "takeFlag", "(Z)V"));
    EXPECT_EQ(m.env, env);
    ASSERT_NE(m.classRef, nullptr);
    ASSERT_NE(m.method, nullptr);
    m.env->CallStaticVoidMethod(m.classRef, m.method, static_cast<jboolean>(true));
    m.env->DeleteLocalRef(m.classRef);
    EXPECT_EQ(lastCall(), "takeFlag(true)");
}

TEST_F(StaticMethods, ABooleanMethodAnswers) {
    StaticMethod m;
    ASSERT_TRUE(engine::findStaticMethod(m, kProbe, "answer", "()Z"));
    EXPECT_TRUE(m.env->CallStaticBooleanMethod(m.classRef, m.method));
    m.env->DeleteLocalRef(m.classRef);
}

TEST_F(StaticMethods, AFailedLookupReturnsFalseWithNothingPendingOrLogged) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
    } cases[] = {
        {"org/makeover/probe/Missing", "takeFlag", "(Z)V"},  // no such class
        {kProbe, "showInterstitial", "()V"},                 // no such method
        {kProbe, "takeFlag", "()V"},                         // the wrong signature
        {kProbe, "takeFlag", "(Z"},                          // a malformed one
        {"org.makeover.probe.Probe", "takeFlag", "(Z)V"},    // dots instead of slashes
    };
    TraceCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.name + c.signature);
        // Starts with a class reference that is not null, so the null check below proves that a
        // failed lookup overwrites it.
        StaticMethod m{env, reinterpret_cast<jclass>(1), nullptr};
        EXPECT_FALSE(engine::findStaticMethod(m, c.classPath, c.name, c.signature));
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(m.classRef, nullptr);
    }
    // A host without the method is an ordinary answer, not an error, so the exceptions JNI raises
    // for it are cleared without a log line.
    EXPECT_TRUE(capture.logLines.empty());
}

TEST_F(StaticMethods, WithoutAVmEveryLookupFails) {
    // Kept to be restored at the end. The checks between are EXPECTs, which do not return, so the
    // restoring line is reached even when one fails.
    JavaVM* vm = engine::javaVM();
    engine::setJavaVM(nullptr);
    StaticMethod m;
    EXPECT_FALSE(engine::findStaticMethod(m, kProbe, "takeFlag", "(Z)V"));
    EXPECT_EQ(engine::currentEnv(), nullptr);
    engine::setJavaVM(vm);
}

TEST_F(StaticMethods, AThrowingMethodsExceptionIsDescribedAndCleared) {
    TraceCapture capture;
    callVoid("fail");
    ASSERT_TRUE(env->ExceptionCheck());
    EXPECT_TRUE(engine::clearPendingException(env, "calling fail"));
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(capture.logLines.size(), 1u);
    // The one line has to carry the caller's context, the exception's class and its message.
    EXPECT_NE(capture.logLines[0].find("calling fail"), std::string::npos);
    EXPECT_NE(capture.logLines[0].find("java.lang.IllegalStateException"), std::string::npos);
    EXPECT_NE(capture.logLines[0].find("the host broke"), std::string::npos);
    // Nothing pending any more: a second call has nothing to say.
    EXPECT_FALSE(engine::clearPendingException(env, "again"));
    EXPECT_EQ(capture.logLines.size(), 1u);
}

TEST_F(StaticMethods, AnExceptionWithoutAMessageIsNamedByItsClass) {
    TraceCapture capture;
    callVoid("failWithoutMessage");
    EXPECT_TRUE(engine::clearPendingException(env, "ctx"));
    ASSERT_EQ(capture.logLines.size(), 1u);
    EXPECT_NE(capture.logLines[0].find("java.lang.UnsupportedOperationException"),
              std::string::npos);
    // getMessage gives null for this exception, and that must not appear in the log as a word.
    EXPECT_EQ(capture.logLines[0].find("null"), std::string::npos);
}

TEST_F(StaticMethods, AnExceptionLeftPendingDoesNotSpoilTheNextLookup) {
    TraceCapture capture;
    // The exception is still pending when the lookup starts, and JNI forbids most calls in that
    // state, so the lookup has to clear it first. The count of 1 at the end shows that it was
    // logged and not silently dropped.
    callVoid("fail");
    StaticMethod m;
    ASSERT_TRUE(engine::findStaticMethod(m, kProbe, "takeFlag", "(Z)V"));
    m.env->CallStaticVoidMethod(m.classRef, m.method, static_cast<jboolean>(false));
    m.env->DeleteLocalRef(m.classRef);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(lastCall(), "takeFlag(false)");
    EXPECT_EQ(capture.logsMentioning("IllegalStateException"), 1);
}

TEST_F(StaticMethods, AnotherThreadIsAttachedAndCanCallToo) {
    bool called = false;
    std::thread worker([&] {
        // A JNIEnv belongs to one thread. currentEnv attaches this one and gives it an env of its
        // own, so it must differ from the fixture's.
        JNIEnv* own = engine::currentEnv();
        StaticMethod m;
        if (own && own != env && engine::findStaticMethod(m, kProbe, "answer", "()Z")) {
            called = m.env->CallStaticBooleanMethod(m.classRef, m.method);
            m.env->DeleteLocalRef(m.classRef);
        }
    });
    // called is a plain bool written by the worker; joining first makes the read below free of a
    // race.
    worker.join();
    EXPECT_TRUE(called);
}

}  // namespace
