// The init hook: the game's first words in the log and the birth of its application object.
#include "app/init_hook.h"

#include "app/makeover_app.h"
#include "engine/core/log.h"

extern "C" void makeover_app_init(void* /*jniEnvironment*/) {
    engine::logLine(engine::LogPriority::Debug, "main", "%s", __func__);
    // The object registers itself as the engine's application and is never deleted by the game:
    // it ends with the process.
    if (!engine::Application::instance()) new MakeoverApp();
}
