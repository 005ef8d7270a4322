// The cross-scene globals with their start values; they start afresh with every process.
#include "app/globals.h"

std::int32_t MUSIC = 1;
std::int32_t ONE_TIME_LOAD = 0;

std::int32_t OZI_BRIDGE_EYES = 0;
std::int32_t OZI_BRIDGE_EYESHADOW = 0;
std::int32_t OZI_BRIDGE_EYELASH = 0;
std::int32_t OZI_BRIDGE_BLUZER = 0;

float Ozi_Eye_Color = 0.0f;
float Ozi_Eyeshadow_Color = 0.0f;
float Ozi_Blush_Color = 0.0f;
