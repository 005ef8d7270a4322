// The game harness in a browser: no JVM, and the page's WebGL for a harness with graphics.
#include "engine/platform/browser/browser_platform.h"
#include "tests/support/harness_place.h"

namespace gametest {

JavaVM* testJavaVM() {
    return nullptr;
}

void setRecordingHostReady(bool) {}

engine::GraphicsFactory harnessGraphics() {
    return engine::webglGraphics();
}

}  // namespace gametest
