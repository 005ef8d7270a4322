// The one Java VM of the process, handed over by the platform, and the calling thread's JNI env.
#pragma once

#include <jni.h>

namespace engine {

void setJavaVM(JavaVM* vm);  // null: no VM (every lookup then fails)
JavaVM* javaVM();
// The calling thread's environment, attaching the thread to the VM when needed; null without a VM.
JNIEnv* currentEnv();

}  // namespace engine
