// Which GL extensions the current context offers.
#pragma once

#include <string_view>

namespace engine {

// Whether `name` is one of the space-separated names in `list`, whole: a name that only begins
// another one (GL_EXT_foo in GL_EXT_foo_bar) is not listed.
bool extensionListed(std::string_view list, std::string_view name);
// Whether the current context offers the extension; false with no context.
bool glOffersExtension(std::string_view name);

}  // namespace engine
