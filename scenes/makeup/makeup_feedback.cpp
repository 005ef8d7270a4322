// The make-up scene's rewards and life: item feedback, praise, sounds, blinking, input pause.
#include "app/globals.h"
#include "app/sound.h"
#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "scenes/kit/blink.h"
#include "scenes/makeup/makeup_tables.h"
#include "scenes/makeup/ozi_makeup.h"
#include "sprites/sprite_with_hue.h"

using namespace makeup;

namespace {
constexpr float kWiggleStepSeconds = 0.1f;
constexpr float kWiggleDegrees = 10;
}  // namespace

void Ozi_MakeUp::Eyes_Particle() {
    itemFeedback(categories[kEyes]);
}
void Ozi_MakeUp::EyeShadow_Particle() {
    itemFeedback(categories[kEyeshadow]);
}
void Ozi_MakeUp::EyeLesh_Particle() {
    itemFeedback(categories[kEyelashes]);
}
void Ozi_MakeUp::Blush_Particle() {
    itemFeedback(categories[kBlush]);
}

void Ozi_MakeUp::itemFeedback(CategoryNodes& category) {
    category.done = 1;
    COMPLETE_METHOD();
    if (category.row->sliderPart != 0) {
        sliderPart = category.row->sliderPart;
        Slider_IN();
    }
    Vocal_Sound();

    category.button->run(engine::sequence({
        engine::rotateBy(kWiggleStepSeconds, kWiggleDegrees),
        engine::rotateBy(kWiggleStepSeconds, -2 * kWiggleDegrees),
        engine::rotateBy(kWiggleStepSeconds, kWiggleDegrees),
    }));

    // The stars leave from the touched thumbnail itself, already in layer units, whatever the
    // screen's shape, and gather on the face.
    lastParticle = engine::ParticleSystem::create(kItemParticles);
    lastParticle->setName("lastParticle");
    lastParticle->setPosition(touchStart);
    lastParticle->setScale(refScaleY);
    addChild(lastParticle, kit::kBurstZ);
    lastParticle->run(engine::sequence({
        engine::moveTo(kStarFlightSeconds, ref(category.row->facePoint)),
        engine::delay(kStarLingerSeconds),
        engine::removeSelf(),
    }));
}

void Ozi_MakeUp::Vocal_Sound() {
    // With sound off there is no clip to pick, so no number is drawn.
    if (MUSIC != 1) return;
    playGameEffect(kItemSound);
    kit::playPraise(kPraiseClips);
}

void Ozi_MakeUp::Tool_Sound() {
    playGameEffect(kTapSound);
}
void Ozi_MakeUp::TapSound2() {
    playGameEffect(kTapSound);
}
void Ozi_MakeUp::Screen_Sound(float /*elapsed*/) {
    playGameEffect(kGreetingSound);
}

// eyesClosed keeps the eyelash thumbnails waiting while the lids are down.
void Ozi_MakeUp::Close_Char(float /*elapsed*/) {
    eyesClosed = 1;
    kit::shutEyes(eyeshadowSprite, closedEyeSprite, {eyeSprite, whiteEyeSprite, eyelashSprite});
    after(kEyesShutSeconds, [this](float elapsed) { Open_Char(elapsed); });
}

void Ozi_MakeUp::Open_Char(float /*elapsed*/) {
    eyesClosed = 0;
    kit::openEyes(eyeshadowSprite, closedEyeSprite, {eyeSprite, eyelashSprite, whiteEyeSprite});
    after(kEyesOpenSeconds, [this](float elapsed) { Close_Char(elapsed); });
}

// The slider and the home button keep their own listeners and stay usable meanwhile.
void Ozi_MakeUp::touch_pause() {
    engine::EventDispatcher::instance().pauseListenersOf(this);
    after(kInputPauseSeconds, [this](float elapsed) { touch_resume(elapsed); });
}

void Ozi_MakeUp::touch_resume(float /*elapsed*/) {
    engine::EventDispatcher::instance().resumeListenersOf(this);
}
