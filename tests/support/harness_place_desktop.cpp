// The harness on a desktop: the test JVM with the recording host, and EGL without a display.
#include <string>

#include "engine/core/trace.h"
#include "engine/jni/embedded_jvm.h"
#include "engine/jni/java_vm.h"
#include "engine/jni/static_method.h"
#include "engine/platform/headless/headless_gl.h"
#include "tests/support/harness_place.h"

namespace gametest {

namespace {

std::string javaString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// The recording host's one native method: each host call becomes a "host" event, in line with the
// game's own audio and log events.
void JNICALL hostRecorded(JNIEnv* env, jclass, jstring method, jstring signature, jstring args) {
    engine::trace("host", {{"method", javaString(env, method)},
                           {"signature", javaString(env, signature)},
                           {"args", javaString(env, args)}});
}

}  // namespace

// A JVM cannot be started twice in one process, so the first harness that asks starts it and it
// stays for every later test.
JavaVM* testJavaVM() {
    static JavaVM* vm = []() -> JavaVM* {
        engine::EmbeddedJvmOptions options;
        options.classPath = {MAKEOVER_TEST_HOST_CLASSES};
        JavaVM* started = engine::startEmbeddedJvm(options);
        JNIEnv* env = started ? engine::currentEnv() : nullptr;
        if (!env) return nullptr;
        if (jclass host = env->FindClass(kRecordingHostClass)) {
            JNINativeMethod natives[] = {
                {const_cast<char*>("recorded"),
                 const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                 reinterpret_cast<void*>(&hostRecorded)}};
            env->RegisterNatives(host, natives, 1);
            env->DeleteLocalRef(host);
        }
        engine::clearPendingException(env, "game harness");
        return started;
    }();
    return vm;
}

void setRecordingHostReady(bool ready) {
    if (!testJavaVM()) return;
    JNIEnv* env = engine::currentEnv();
    if (!env) return;
    jclass host = env->FindClass(kRecordingHostClass);
    if (!host) {
        env->ExceptionClear();
        return;
    }
    jfieldID field = env->GetStaticFieldID(host, "interstitialReady", "Z");
    if (field) env->SetStaticBooleanField(host, field, ready ? JNI_TRUE : JNI_FALSE);
    env->ExceptionClear();
    env->DeleteLocalRef(host);
}

engine::GraphicsFactory harnessGraphics() {
    return engine::headlessGraphics();
}

}  // namespace gametest

// The test JVM keeps memory of its own until the process ends, by design; the leak checker of the
// sanitizer build is told to look only at ours.
extern "C" const char* __lsan_default_suppressions() {
    return engine::kJvmLeakSuppressions;
}
