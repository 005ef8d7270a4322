// The sanitizer build's defaults for the makeover program itself, so that a plain run of it,
// with the desktop host's JVM or without, ends clean and still checks our own code for leaks.
#include "engine/jni/embedded_jvm.h"

#if defined(__SANITIZE_ADDRESS__)
#define MAKEOVER_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAKEOVER_LEAK_CHECKED 1
#endif
#endif

#ifdef MAKEOVER_LEAK_CHECKED
// Read by the leak checker at start-up, before any option from the environment (a suppressions
// file given there is used as well). The JVM's own threads and tables stay until exit: looking
// past the JVM's libraries is narrower than switching the check off for every run that starts
// one, and leaves it on for everything of ours in those runs too.
extern "C" const char* __lsan_default_suppressions() {
    return engine::kJvmLeakSuppressions;
}
#endif
