// An X server of the test program's own (Xvfb on a free display) for the cases that open a real
// window: they never draw on the developer's screen, and a machine without one still runs them.
#pragma once

#include <string>

namespace platform_test {

// Starts the server at the first call and points DISPLAY at it for the rest of the process; the
// server ends with the process. False, with why in `reason`, when no server could be started.
bool useOwnDisplay(std::string& reason);

}  // namespace platform_test
