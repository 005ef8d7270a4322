// The title screen: background with bubbles, the title dropping in, the blinking character and the
// play, more-games, rate and sound buttons.
#pragma once

#include "engine/core/math.h"
#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The scene's only layer, built anew on every visit. Node pointers are non-owning: the layer owns
// every node as its child. Positions come from the 768 x 1024 reference frame through
// refScaleX/refScaleY.
class HelloWorld : public engine::Layer {
  public:
    static engine::Scene* createScene();  // a new scene holding a new title layer
    static HelloWorld* create();          // null when the initialisation fails

    HelloWorld() = default;
    ~HelloWorld() override;

    bool init() override;
    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void keyReleased(engine::KeyCode key) override;

    // Timer callbacks; the elapsed time the engine passes is not needed.
    void load_btn(float elapsed);
    void load_char(float elapsed);
    void Char_Action(float elapsed);
    void Eye_Close2(float elapsed);
    void Eye_Open2(float elapsed);
    // The sound switch: flips MUSIC, the music's pause and the sound button's picture together.
    void sound_method();

    engine::Vec2 touchPoint;   // latest touch, layer coordinates (design units)
    engine::Size visibleSize;  // the view's visible size when the layer was built (design units)
    float refScaleX = 1.0f;    // visible width / 768
    float refScaleY = 1.0f;    // visible height / 1024
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::ParticleSystem* bubbleParticle = nullptr;

  private:
    engine::Vec2 ref(float x, float y) const { return {refScaleX * x, refScaleY * y}; }
    engine::Vec2 toLayer(const engine::Touch& touch) const;
    engine::Sprite* addSprite(const char* name, const char* file, engine::Vec2 refPlace, int z);
};
