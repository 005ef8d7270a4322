// Starts a Java VM inside the process on a desktop, where no app hands one over.
#pragma once

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct EmbeddedJvmOptions {
    std::vector<std::string> classPath;                           // jars and folders
    std::vector<std::pair<std::string, std::string>> properties;  // Java system properties
    int maxHeapMegabytes = 64;
};

// Starts the VM (or finds the one already running: a process gets only one), hands it to
// setJavaVM and returns it. Null and one log line when no VM can be started; the game goes on.
JavaVM* startEmbeddedJvm(const EmbeddedJvmOptions& options);

// What a started VM keeps allocated until the process ends, by design (its compiled code's maps,
// its class tables), in the leak checker's suppression syntax: a sanitizer build that starts a
// VM looks past these libraries and still at every allocation of ours.
inline constexpr const char* kJvmLeakSuppressions =
    "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\n";

// The desktop host's jar as built with the engine; empty when the build has none.
const char* desktopHostJar();

}  // namespace engine
