// Starting the tests' Java VM once per test program.
#include "tests/support/shared_jvm.h"

#include "engine/jni/embedded_jvm.h"
#include "engine/jni/java_vm.h"

namespace testing_support {

JNIEnv* sharedJvm(const std::vector<std::string>& classPath) {
    static JavaVM* vm = engine::startEmbeddedJvm({classPath, {}, 64});
    if (!vm) return nullptr;
    engine::setJavaVM(vm);
    return engine::currentEnv();
}

}  // namespace testing_support
