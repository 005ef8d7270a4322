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
)"
           // The dress-up scene: every category put on, the hair tinted, the showcase with each
           // background, a photo, a share and the way home.
           R"(# dress-up: an item of every category, the hair tinted with the slider
dump dressup.json
tap 174 60
wait 0.3
shot dressup_hair_panel.png
tap 710 520
wait 0.5
shot dressup_hair.png
drag 620 720 620 420 0.5
wait 0.2
shot dressup_hair_tinted.png
tap 314 60
tap 709 223
wait 0.2
shot dressup_dress_page_2.png
tap 710 700
wait 0.5
shot dressup_dress.png
tap 454 60
tap 710 340
wait 0.5
shot dressup_necklace.png
tap 594 60
tap 710 700
wait 0.5
shot dressup_horn.png
tap 710 60
wait 0.3
shot dressup_second_page.png
tap 234 60
tap 710 520
wait 0.5
shot dressup_tail.png
tap 384 60
tap 710 700
wait 0.5
shot dressup_wings.png
tap 534 60
tap 710 340
wait 0.5
shot dressup_shoes.png
# the showcase: each background, a photo and a share
tap 68 250
wait 0.5
shot showcase.png
tap 700 800
wait 0.3
shot showcase_background_2.png
tap 700 800
wait 0.3
shot showcase_background_3.png
tap 700 800
wait 0.3
shot showcase_background_4.png
tap 700 800
wait 0.3
shot showcase_background_1.png
tap 700 680
wait 0.3
shot showcase_photo.png
tap 700 560
wait 0.3
shot showcase_share.png
# home: a fade back to a new title screen
tap 64 862
wait 0.15
shot fade_to_title.png
wait 1.5
shot title_again.png
)";
}

}  // namespace runner
