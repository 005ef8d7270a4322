// Making listeners.
#include "engine/input/listener.h"

namespace engine {

// Creates both kinds of listener through makeAutoreleased, their handlers still unset.
TouchListener* TouchListener::create() {
    return makeAutoreleased<TouchListener>();
}
KeyListener* KeyListener::create() {
    return makeAutoreleased<KeyListener>();
}

}  // namespace engine
