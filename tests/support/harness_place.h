// What the game harness finds where it runs: on a desktop the test JVM with the recording host and
// EGL without a display (harness_place_desktop.cpp); in a browser's bench no JVM, and the page's
// WebGL (bench/web/harness_place_browser.cpp).
#pragma once

#include <jni.h>

#include "engine/platform/platform.h"

namespace gametest {

// The class of the Java host that turns each bridge call into a "host" event.
inline constexpr const char* kRecordingHostClass = "org/makeover/test/RecordingHost";

// The JVM every harness that asks for a Java host shares (started once); null where there is none.
JavaVM* testJavaVM();
// Whether the recording host answers that a full-screen advertisement is ready.
void setRecordingHostReady(bool ready);
// The GL context a harness with graphics draws with.
engine::GraphicsFactory harnessGraphics();

}  // namespace gametest
