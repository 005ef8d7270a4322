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
# make-up, eyes: the panel opens on page 1, pages on twice, item 8 goes on and is tinted
tap 384 70
wait 0.3
shot makeup_eyes_panel.png
tap 709 210
tap 709 210
tap 710 520
drag 80 700 80 450 0.6
wait 0.6
shot makeup_eyes.png
# eyeshadow: the carousel moves on (its buttons rest for a second), item 4, tinted
tap 714 75
wait 1.1
tap 384 70
tap 709 210
tap 710 700
drag 80 700 80 380 0.6
wait 0.6
shot makeup_eyeshadow.png
# eyelashes, item 12: tapped twice, since a tap while the eyes blink waits for them to open
tap 714 75
wait 1.1
tap 384 120
tap 709 210
tap 709 210
tap 709 210
tap 710 340
wait 0.4
tap 710 340
wait 0.6
shot makeup_eyelashes.png
# blush, item 14: the fourth category brings the next button into view
tap 714 75
wait 1.1
tap 384 110
tap 709 210
tap 709 210
tap 709 210
tap 709 210
tap 710 520
drag 80 700 80 500 0.6
wait 1.2
shot makeup_done.png
dump makeup_done.json
# next: cheers, the advert, and a fade into the dress-up scene
tap 600 850
wait 0.25
shot fade_to_dressup.png
wait 1.0
shot dressup.png
)";
}

}  // namespace runner
