// The one form every effect is played in, behind the sound switch.
#include "app/sound.h"

#include "app/globals.h"
#include "engine/audio/audio_engine.h"

void playGameEffect(const std::string& file) {
    if (MUSIC != 1) return;
    // The handle is not kept: no effect is ever stopped on its own.
    engine::AudioEngine::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
