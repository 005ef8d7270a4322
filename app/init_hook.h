// The library's init hook: what the host calls once it has loaded the game library.
#pragma once

extern "C" {

// Logs its own name under the tag "main" and creates the one application object, which lives
// until the process ends. `jniEnvironment` is the loading thread's JNIEnv* and may be null; the
// engine reaches Java through its own VM holder. A second call creates no second application.
void makeover_app_init(void* jniEnvironment);
}
