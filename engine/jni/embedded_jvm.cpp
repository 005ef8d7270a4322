// JNI_CreateJavaVM with our class path, quiet about signals the game's process owns.
#include "engine/jni/embedded_jvm.h"

#include "engine/core/log.h"
#include "engine/jni/java_vm.h"

namespace engine {

// Provides the desktop process with its Java VM. A VM that already exists is reused with the
// options it was started with; otherwise one is created from the given class path, heap limit and
// properties. Either way setJavaVM receives it before the caller does, and a failed start leaves
// setJavaVM uncalled.
const char* desktopHostJar() {
#ifdef MAKEOVER_HOST_JAR
    return MAKEOVER_HOST_JAR;
#else
    return "";
#endif
}

JavaVM* startEmbeddedJvm(const EmbeddedJvmOptions& options) {
    JavaVM* running = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&running, 1, &count) == JNI_OK && count > 0) {
        setJavaVM(running);
        return running;
    }

    std::string classPath = "-Djava.class.path=";
    for (size_t i = 0; i < options.classPath.size(); ++i) {
        if (i) classPath += ':';
        classPath += options.classPath[i];
    }
    std::vector<std::string> texts = {
        classPath,
        // -Xrs leaves SIGINT, SIGTERM and SIGQUIT to the game, so closing the window still ends it.
        "-Xrs",
        "-Xmx" + std::to_string(options.maxHeapMegabytes) + "m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
    };
    for (const auto& [key, value] : options.properties) texts.push_back("-D" + key + "=" + value);

    std::vector<JavaVMOption> vmOptions;
    // Each option points into the characters of a string in texts, so texts must be complete
    // before this loop and stay alive through JNI_CreateJavaVM.
    for (auto& text : texts) vmOptions.push_back({text.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // A VM that lacks one of the -X or -XX options then skips it instead of refusing to start.
    args.ignoreUnrecognized = JNI_TRUE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        ENGINE_WARN("jni: no Java VM could be started (%d); host calls will do nothing",
                    static_cast<int>(result));
        return nullptr;
    }
    setJavaVM(vm);
    return vm;
}

}  // namespace engine
