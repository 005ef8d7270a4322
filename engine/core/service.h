// The engine's services: the runtime makes one of each, and X::instance() reaches it while it
// lives.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace engine {

// The one a service class of the running runtime derives from as Service<itself>. Asking for a
// service while no runtime runs, or making a second of one while the first lives, is a fault of
// the program's set-up: it stops with one line naming the service, never a crash somewhere later.
template <class T>
class Service {
  public:
    static T& instance() {
        if (!current_) fault("asked for with no engine::Runtime running", __PRETTY_FUNCTION__);
        return *current_;
    }
    static bool running() { return current_ != nullptr; }

    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

  protected:
    Service() {
        if (current_) fault("made a second time while the first lives", __PRETTY_FUNCTION__);
        current_ = static_cast<T*>(this);
    }
    ~Service() { current_ = nullptr; }

  private:
    [[noreturn]] static void fault(const char* what, const char* where) {
        std::fprintf(stderr, "engine: a service %s (%s)\n", what, where);
        std::abort();
    }

    static inline T* current_ = nullptr;
};

}  // namespace engine
