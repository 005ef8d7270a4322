// A class's name as code writes it, for the event log and the scene dump.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without the engine's own prefix "engine::" ("Sprite", "HelloWorld"); the
// compiler's raw name when it cannot be demangled. Pass typeid(object) for an object's dynamic
// class.
std::string className(const std::type_info& type);

}  // namespace engine
