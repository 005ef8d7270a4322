// A host that is not Java (the web page's), reached through the same JNI calls as a Java host.
#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One argument of a host call: its signature letter ('Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D') and
// its value (booleans and integers in `integer`, 'F' and 'D' in `real`).
struct HostArgument {
    char type = 'Z';
    std::int64_t integer = 0;
    double real = 0;
};

// What a call gave back: the answer of a boolean method, or the error it failed with.
struct HostAnswer {
    bool value = false;
    bool failed = false;
    std::string errorName{};  // like a Java exception's class ("TypeError")
    std::string errorMessage{};
};

// The host's static methods, by class, name and signature (JNI's spelling: "(Z)V").
class PlainHost {
  public:
    virtual ~PlainHost() = default;
    virtual bool hasClass(std::string_view classPath) = 0;  // slash-separated
    virtual bool offers(std::string_view method, std::string_view signature) = 0;
    virtual HostAnswer call(std::string_view method, std::string_view signature,
                            std::span<const HostArgument> args) = 0;
};

// A JavaVM in name only: its one environment serves the static-method lookup and the bridge
// (FindClass, GetStaticMethodID, the static void and boolean calls with primitive arguments,
// DeleteLocalRef, and the exception calls with Class.getName and Throwable.getMessage) from a
// PlainHost, and raises NoClassDefFoundError, NoSuchMethodError or the host's error as a JVM would.
// Every other JNI function is absent. Hand vm() to setJavaVM; the host must outlive it.
class PlainHostVM {
  public:
    explicit PlainHostVM(PlainHost& host);
    ~PlainHostVM();
    PlainHostVM(const PlainHostVM&) = delete;
    PlainHostVM& operator=(const PlainHostVM&) = delete;

    JavaVM* vm();
    JNIEnv* env();
    int liveLocalReferences() const;  // handed out and not yet deleted

    struct State;

  private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
