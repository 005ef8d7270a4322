// The demo's playthrough, one step a shot; it grows with the game.
#include "runner/demo.h"

namespace runner {

std::string_view demoScript() {
    // Times follow the title's entry: the title drops in 1 s, the buttons settle by 3 s, the
    // character blinks from 2.0 s to 2.2 s.
    return R"(# the title screen arrives
wait 0.3
shot title_start.png
wait 0.5
shot title_arriving.png
wait 1.3
shot title_blink.png
wait 1.4
shot title_ready.png
# the sound button: off, then on again
tap 384 70
wait 0.5
shot title_sound_off.png
tap 384 70
wait 0.5
shot title_sound_on.png
# play: a fade through black into the make-up scene
tap 550 300
wait 0.15
shot fade_to_makeup.png
wait 1.6
shot makeup.png
dump makeup.json
)";
}

}  // namespace runner
