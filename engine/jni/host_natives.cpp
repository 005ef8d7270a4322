// What the desktop host tells the native side, turned into trace events and the game's exit.
#include "engine/jni/host_natives.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/jni/static_method.h"

namespace engine {

namespace {

// Plain functions serve as the natives and carry no object, so their callbacks live here for the
// whole process. An install given no callback leaves the earlier one in place.
std::function<void()> gEndGame;
std::function<void(const std::string&)> gSaveFailed;

// A null string, or one whose characters the VM cannot supply, comes back empty. The characters
// are copied before the release, because the pointer is invalid after it.
std::string text(JNIEnv* env, jstring value) {
    if (!value) return {};
    std::string out;
    if (const char* utf = env->GetStringUTFChars(value, nullptr)) {
        out = utf;
        env->ReleaseStringUTFChars(value, utf);
    }
    return out;
}

void JNICALL nativeReport(JNIEnv* env, jclass, jstring method, jstring signature, jstring args) {
    trace("host", {{"method", text(env, method)},
                   {"signature", text(env, signature)},
                   {"args", text(env, args)}});
}

void JNICALL nativeEndGame(JNIEnv*, jclass) {
    if (gEndGame) gEndGame();
}

void JNICALL nativeSaveFailed(JNIEnv* env, jclass, jstring reason) {
    if (gSaveFailed) gSaveFailed(text(env, reason));
}

// Registers one method per call, so a native the class does not declare fails alone. The failure
// leaves a Java exception pending, which must be cleared before the next registration.
bool registerOne(JNIEnv* env, jclass cls, JNINativeMethod method) {
    if (env->RegisterNatives(cls, &method, 1) == 0) return true;
    clearPendingException(env, "jni: registering the host's natives");
    return false;
}

bool setProperty(JNIEnv* env, const char* key, const std::string& value) {
    jclass system = env->FindClass("java/lang/System");
    if (!system) {
        clearPendingException(env, "jni: java.lang.System");
        return false;
    }
    jmethodID set = env->GetStaticMethodID(
        system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    bool ok = false;
    if (set) {
        jstring jkey = env->NewStringUTF(key);
        jstring jvalue = env->NewStringUTF(value.c_str());
        if (jkey && jvalue) {
            // The result is the property's previous value, null when it had none, so null is no
            // sign of failure; only the exception check decides.
            jobject old = env->CallStaticObjectMethod(system, set, jkey, jvalue);
            if (old) env->DeleteLocalRef(old);
            ok = !env->ExceptionCheck();
        }
        if (jkey) env->DeleteLocalRef(jkey);
        if (jvalue) env->DeleteLocalRef(jvalue);
    }
    // Comes after `ok` is read, since it clears the very exception that check looks for. It also
    // covers a failed method lookup or string creation, and does nothing on success.
    clearPendingException(env, "jni: setting a host folder");
    env->DeleteLocalRef(system);
    return ok;
}

}  // namespace

bool installHostNatives(JNIEnv* env, const char* classPath, std::function<void()> endGame,
                        std::function<void(const std::string&)> saveFailed) {
    if (!env || !classPath) return false;
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        env->ExceptionClear();
        ENGINE_WARN("jni: no host class %s; host calls will not be recorded", classPath);
        return false;
    }
    bool ok =
        registerOne(env, cls,
                    {const_cast<char*>("nativeReport"),
                     const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                     reinterpret_cast<void*>(nativeReport)});
    if (endGame) {
        // Stored before registering, so the callback is in place by the time Java can reach the
        // native.
        gEndGame = std::move(endGame);
        // The registration stands left of `&&` so that it runs even after an earlier failure: with
        // the report native refused, true && false still gives false.
        ok = registerOne(env, cls,
                         {const_cast<char*>("nativeEndGame"), const_cast<char*>("()V"),
                          reinterpret_cast<void*>(nativeEndGame)}) &&
             ok;
    }
    if (saveFailed) {
        gSaveFailed = std::move(saveFailed);
        ok = registerOne(
                 env, cls,
                 {const_cast<char*>("nativeSaveFailed"), const_cast<char*>("(Ljava/lang/String;)V"),
                  reinterpret_cast<void*>(nativeSaveFailed)}) &&
             ok;
    }
    env->DeleteLocalRef(cls);
    if (!ok) ENGINE_WARN("jni: the host class %s lacks the natives it reports through", classPath);
    return ok;
}

bool setHostFolders(JNIEnv* env, const std::string& dataFolder, const std::string& picturesFolder) {
    if (!env) return false;
    bool ok = true;
    // Each folder is tried whatever happened to the other; if the first fails, the second is still
    // set and the result is false. Two empty folders give true.
    if (!dataFolder.empty()) ok = setProperty(env, "makeover.data", dataFolder) && ok;
    if (!picturesFolder.empty()) ok = setProperty(env, "makeover.pictures", picturesFolder) && ok;
    return ok;
}

}  // namespace engine
