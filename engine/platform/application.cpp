// The registration of the one application object.
#include "engine/platform/application.h"

#include "engine/core/log.h"

namespace engine {

namespace {
Application* gApplication = nullptr;
}

Application::Application() {
    if (gApplication) ENGINE_WARN("a second application object replaces the first");
    gApplication = this;
}

Application::~Application() {
    // A replaced object may die after its successor registered: with A made, then B, destroying A
    // must leave B as the instance.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::instance() {
    return gApplication;
}

}  // namespace engine
