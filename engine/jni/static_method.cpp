// The lookup the host bridge makes before every call into the host.
#include "engine/jni/static_method.h"

#include <string>

#include "engine/core/log.h"
#include "engine/jni/java_vm.h"

namespace engine {

namespace {

// Calls a String-returning, no-argument method; empty when it fails or returns null.
std::string callStringMethod(JNIEnv* env, jobject object, const char* className, const char* name) {
    std::string out;
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        return out;
    }
    jmethodID method = env->GetMethodID(cls, name, "()Ljava/lang/String;");
    auto text = method ? static_cast<jstring>(env->CallObjectMethod(object, method)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        text = nullptr;
    }
    if (text) {
        if (const char* utf = env->GetStringUTFChars(text, nullptr)) {
            out = utf;
            env->ReleaseStringUTFChars(text, utf);
        }
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(cls);
    return out;
}

}  // namespace

bool clearPendingException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string what = "an exception";
    std::string message;
    if (thrown) {
        jclass cls = env->GetObjectClass(thrown);
        what = callStringMethod(env, cls, "java/lang/Class", "getName");
        message = callStringMethod(env, thrown, "java/lang/Throwable", "getMessage");
        env->DeleteLocalRef(cls);
        env->DeleteLocalRef(thrown);
    }
    ENGINE_WARN("%s: Java threw %s%s%s", context ? context : "jni", what.c_str(),
                message.empty() ? "" : ": ", message.c_str());
    return true;
}

bool findStaticMethod(StaticMethod& info, const char* classPath, const char* name,
                      const char* signature) {
    info = {};
    JNIEnv* env = currentEnv();
    if (!env || !classPath || !name || !signature) return false;
    // No JNI call is allowed with an exception pending, so one left over is reported first.
    clearPendingException(env, "before a static-method lookup");
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        // A missing class or method is an ordinary answer to the game, not an error to report.
        env->ExceptionClear();
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    info = {env, cls, method};
    return true;
}

}  // namespace engine
