// The built-in playthrough behind --demo: a script with a shot of every step.
#pragma once

#include <string_view>

namespace runner {

std::string_view demoScript();

}  // namespace runner
