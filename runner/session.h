// One run of the game as a phone's host app would drive it, on the platform the options choose.
#pragma once

#include <functional>

#include "runner/options.h"

namespace runner {

// Exit statuses of the program.
inline constexpr int kExitFinished = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadUsage = 2;

// `initHook` is what loading the game library does: it creates the application object.
// Returns the exit status; what went wrong is printed to standard error.
int runSession(const Options& options, const std::function<void()>& initHook);

}  // namespace runner
