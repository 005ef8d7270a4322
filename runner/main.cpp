// The makeover program: reads the command line and runs the game the way a phone's host app would.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/init_hook.h"
#include "engine/jni/java_vm.h"
#include "runner/options.h"
#include "runner/session.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    runner::ParsedOptions parsed = runner::parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "makeover: %s\n(makeover --help lists the options)\n",
                     parsed.error.c_str());
        return runner::kExitBadUsage;
    }
    if (parsed.options->help) {
        std::fputs(runner::helpText().c_str(), stdout);
        return runner::kExitFinished;
    }
    // Loading the game library on a phone runs its init hook with the loading thread's JNI
    // environment: here the embedded VM's, or none when the run has no host.
    return runner::runSession(*parsed.options, [] { makeover_app_init(engine::currentEnv()); });
}
