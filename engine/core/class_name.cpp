// Demangling through the C++ runtime's own demangler.
#include "engine/core/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine {

// Turns a type_info into a readable name by demangling it and cutting a leading "engine::", so
// engine::Node becomes Node.
std::string className(const std::type_info& type) {
    const char* raw = type.name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    constexpr std::string_view prefix = "engine::";
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
    return name;
}

}  // namespace engine
