// The bridge's three steps for every host method: look it up, call it when found, release the
// class.
#include "bridge/ad_call_jni.h"

#include <jni.h>

#include "engine/core/log.h"
#include "engine/jni/static_method.h"

namespace {

constexpr const char* kLogTag = "makeover";

std::string& hostClassPath() {
    static std::string path = MAKEOVER_HOST_CLASS;
    return path;
}

void callVoid(const char* method, const char* signature, const jvalue* args) {
    engine::StaticMethod info{};
    if (!engine::findStaticMethod(info, AdCall_Jni::hostClass().c_str(), method, signature)) return;
    info.env->CallStaticVoidMethodA(info.classRef, info.method, args);
    // A host method is expected not to throw; if one does, the exception must not stay pending, or
    // the next JNI call of the game would abort the process.
    engine::clearPendingException(info.env, method);
    info.env->DeleteLocalRef(info.classRef);
}

void callVoid(const char* method) {
    callVoid(method, "()V", nullptr);
}

void callWithFlag(const char* method, bool flag) {
    jvalue args[1];
    args[0].z = flag ? JNI_TRUE : JNI_FALSE;
    callVoid(method, "(Z)V", args);
}

}  // namespace

void AdCall_Jni::showFullScreenAd() {
    callVoid("showInterstitial");
}
void AdCall_Jni::SaveImageToJNI(bool flag) {
    callWithFlag("SaveImageAndroidJNI", flag);
}
void AdCall_Jni::ShareImageToJNI(bool flag) {
    callWithFlag("shareGame", flag);
}
void AdCall_Jni::MoreGame() {
    callVoid("OpenMoreGame");
}
void AdCall_Jni::RateGame() {
    callVoid("openRateGame");
}
void AdCall_Jni::BackButtonClicked() {
    callVoid("BackButtonClicked");
}
void AdCall_Jni::showSmallBanner() {
    callVoid("bannerEnabled");
}

bool AdCall_Jni::isFull_PageAdAvailable() {
    engine::logLine(engine::LogPriority::Debug, kLogTag,
                    " Befor ..... AdCall-jni Method Called on .....");
    engine::StaticMethod info{};
    if (!engine::findStaticMethod(info, hostClass().c_str(), "isInterstitialAvailable", "()Z")) {
        engine::logLine(engine::LogPriority::Debug, kLogTag,
                        "Static Method Not Available in Java Class.. Plz Define ");
        return false;
    }
    engine::logLine(engine::LogPriority::Debug, kLogTag, "AdCall-jni Method Called on .....");
    jboolean answer = info.env->CallStaticBooleanMethod(info.classRef, info.method);
    // A throwing host has given no answer: no advertisement is ready as far as the game knows.
    if (engine::clearPendingException(info.env, "isInterstitialAvailable")) answer = JNI_FALSE;
    info.env->DeleteLocalRef(info.classRef);
    if (answer) engine::logLine(engine::LogPriority::Debug, kLogTag, " Full Page is Loaded ");
    return answer != JNI_FALSE;
}

void AdCall_Jni::setHostClass(const std::string& classPath) {
    hostClassPath() = classPath.empty() ? std::string(MAKEOVER_HOST_CLASS) : classPath;
}

const std::string& AdCall_Jni::hostClass() {
    return hostClassPath();
}
