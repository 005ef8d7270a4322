// The page's host (web/host.js) behind the bridge's JNI, in a browser build.
#pragma once

#include <string>

#include "engine/jni/plain_host.h"

namespace engine {

// Asks and calls Module.webHost, the object the page sets up: offers(method, signature) and
// call(method, signature, args) with booleans for Z. The host class is the build's own; a page
// without a host offers nothing. An error the page throws comes back as the call's exception.
class WebHost : public PlainHost {
  public:
    explicit WebHost(std::string hostClass) : hostClass_(std::move(hostClass)) {}
    bool hasClass(std::string_view classPath) override { return classPath == hostClass_; }
    bool offers(std::string_view method, std::string_view signature) override;
    HostAnswer call(std::string_view method, std::string_view signature,
                    std::span<const HostArgument> args) override;

  private:
    std::string hostClass_;
};

}  // namespace engine
