// Holds the VM and attaches threads that call into Java for the first time.
#include "engine/jni/java_vm.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {

namespace {

std::atomic<JavaVM*> gVM{nullptr};

// A thread we attached is detached when it ends, so the VM never keeps a dead thread.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm && vm == gVM.load()) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

}  // namespace

void setJavaVM(JavaVM* vm) {
    gVM = vm;
}

JavaVM* javaVM() {
    return gVM;
}

JNIEnv* currentEnv() {
    JavaVM* vm = gVM;
    if (!vm) return nullptr;
    void* env = nullptr;
    jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) {
        ENGINE_WARN("jni: the VM offers no JNI 1.6 environment (%d)", static_cast<int>(got));
        return nullptr;
    }
    // The thread stays attached while it lives: the game calls Java from it again and again.
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        ENGINE_WARN("jni: cannot attach this thread to the VM");
        return nullptr;
    }
    tAttached.vm = vm;
    return static_cast<JNIEnv*>(env);
}

}  // namespace engine
