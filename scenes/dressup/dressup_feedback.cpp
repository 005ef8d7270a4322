// The dress-up scene's rewards and life: item sounds and bursts, praise, the click, blinking.
#include "app/sound.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/kit/blink.h"
#include "sprites/sprite_with_hue.h"

using namespace dressup;

void Ozi_DressUp::Particalhair() {
    itemFeedback(categories[kHair]);
}
void Ozi_DressUp::Particaldress() {
    itemFeedback(categories[kDress]);
}
void Ozi_DressUp::ParticalNeckless() {
    itemFeedback(categories[kNecklace]);
}
void Ozi_DressUp::Particalearring() {
    itemFeedback(categories[kHorn]);
}
void Ozi_DressUp::Particalbreclet() {
    itemFeedback(categories[kTail]);
}
void Ozi_DressUp::ParticalShoe() {
    itemFeedback(categories[kShoes]);
}
void Ozi_DressUp::ParticalHand() {
    itemFeedback(categories[kWings]);
}

// Earlier bursts keep flying as children of the layer until the scene goes; only the newest is
// kept in its member.
void Ozi_DressUp::itemFeedback(const CategoryNodes& category) {
    const DressupFeedback& feedback = category.row->feedback;
    playGameEffect(feedback.sound);
    Vocal_Sound();
    for (int i = 0; i < feedback.burstCount; ++i) {
        const Burst& burst = feedback.bursts[i];
        engine::ParticleSystem* particles = engine::ParticleSystem::create(feedback.particles);
        this->*burst.store = particles;
        particles->setName(burst.name);
        particles->setPosition(ref(burst.place));
        // Bursts keep their shape on a wide screen: scaled by the height alone.
        particles->setScale(refScaleY);
        addChild(particles, kit::kBurstZ);
    }
}

// The number is drawn for every item, sound on or off, so a run's draws do not depend on the
// sound switch; only the clip obeys it.
void Ozi_DressUp::Vocal_Sound() {
    kit::playPraise(kPraiseClips);
}

void Ozi_DressUp::TapSound2() {
    playGameEffect(kClickSound);
}

// The whites and the irises stay: the closed lids cover them.
void Ozi_DressUp::Eye_Close(float /*elapsed*/) {
    kit::shutEyes(eyeshadowSprite, closedEyeSprite, {eyelashSprite});
    after(kEyesShutSeconds, [this](float elapsed) { Eye_Open(elapsed); });
}

void Ozi_DressUp::Eye_Open(float /*elapsed*/) {
    kit::openEyes(eyeshadowSprite, closedEyeSprite, {eyelashSprite});
    after(kEyesOpenSeconds, [this](float elapsed) { Eye_Close(elapsed); });
}
