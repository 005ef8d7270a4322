// The one Java VM a test program may start (JNI allows one a process), shared by all its tests.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/jni/embedded_jvm.h"

namespace testing_support {

// Starts the VM on the first call with this class path (later calls get the same VM) and
// returns the calling thread's environment; null when no VM could start.
JNIEnv* sharedJvm(const std::vector<std::string>& classPath);

}  // namespace testing_support

// The JVM catches its own SIGSEGVs (null checks, safepoints) and keeps memory until exit, so
// sanitizer builds of a JVM-hosting test program leave those signals and allocations to it.
// Include this once in each such program.
#define MAKEOVER_JVM_SANITIZER_OPTIONS                                   \
    extern "C" const char* __asan_default_options() {                    \
        return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1"; \
    }                                                                    \
    extern "C" const char* __lsan_default_suppressions() {               \
        return engine::kJvmLeakSuppressions;                             \
    }
