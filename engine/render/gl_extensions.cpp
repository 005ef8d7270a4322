// Extension names as GL lists them: one string, separated by spaces.
#include "engine/render/gl_extensions.h"

#include <GLES2/gl2.h>

#include "engine/render/gl_context.h"

namespace engine {

// Walks a space-separated list one whole name at a time, and asks GL for such a list only while a
// context is current.
bool extensionListed(std::string_view list, std::string_view name) {
    if (name.empty()) return false;
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        if (list.substr(0, end) == name) return true;
        // The last name has no space after it; npos + 1 would wrap to 0 and the loop would never
        // end.
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return false;
}

bool glOffersExtension(std::string_view name) {
    if (!glContextCurrent()) return false;
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return list && extensionListed(list, name);
}

}  // namespace engine
