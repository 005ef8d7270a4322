// Finding a static Java method by class path, name and signature, and clearing Java exceptions.
#pragma once

#include <jni.h>

namespace engine {

// What a successful lookup gives: the caller deletes classRef (a local reference) after the call.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    jmethodID method = nullptr;
};

// classPath is slash-separated ("org/makeover/host/DesktopHost"). False when there is no VM or the
// class or method is missing; then no Java exception is left pending and no reference is kept.
bool findStaticMethod(StaticMethod& info, const char* classPath, const char* name,
                      const char* signature);

// When a Java exception is pending: logs its class and message after `context`, clears it and
// returns true. False when nothing was pending.
bool clearPendingException(JNIEnv* env, const char* context);

}  // namespace engine
