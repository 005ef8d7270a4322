// What outlives a scene: the sound switch, the first-run flag and the make-up choices.
#pragma once

#include <cstdint>

// Sound switch: 1 = sound on, 0 = sound off. Only the title screen's toggle writes it; never
// stored, so every launch starts with sound on.
extern std::int32_t MUSIC;
// Mirror of the stored first-run record "ONE_TIME_LOAD_KEY"; the launch alone reads and writes it.
extern std::int32_t ONE_TIME_LOAD;

// Item numbers (1-15) last applied in the make-up scene; 0 = none applied yet. The dress-up scene
// reads them while it builds itself.
extern std::int32_t OZI_BRIDGE_EYES;
extern std::int32_t OZI_BRIDGE_EYESHADOW;
extern std::int32_t OZI_BRIDGE_EYELASH;
extern std::int32_t OZI_BRIDGE_BLUZER;

// Hue values (radians, the make-up slider's value unconverted) last set for each tintable part.
extern float Ozi_Eye_Color;
extern float Ozi_Eyeshadow_Color;
extern float Ozi_Blush_Color;
