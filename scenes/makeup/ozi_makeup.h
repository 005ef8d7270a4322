// The make-up scene: the character's head close up, made up from a carousel and a thumbnail panel.
#pragma once

#include "engine/input/touch.h"
#include "scenes/kit/dressing_layer.h"

namespace makeup {
struct MakeupCategory;
}

// Eyes, eyeshadow, eyelashes and blush, 15 items each. The state is plain members, read by the
// tables that drive the scene and by the tests; every pointer is non-owning (the layer owns its
// children). Every field starts at zero on each visit: nothing of an earlier visit is read back.
class Ozi_MakeUp : public kit::DressingLayer {
  public:
    static Ozi_MakeUp* create();          // null when the layer cannot be built
    static engine::Scene* createScene();  // a new scene holding a new make-up layer

    bool init() override;
    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void keyReleased(engine::KeyCode key) override;

    // ---- item panel and hue slider ----------------------------------------------------------
    void Show_Thumb_1();
    void Show_Thumb_2();
    void Show_Thumb_3();
    void Show_Thumb_4();
    void Show_Thumb_5();
    void SideDeskIn();
    void SideDeskOut();
    void Remove_Thumb();
    void Slider_IN();
    void Slider_OUT();

    // ---- carousel, completion, slider and home button ---------------------------------------
    void Remove_Phase_1();
    void Remove_Phase_2();
    void Remove_Phase_3();
    void Return_Phase_1();
    void Return_Phase_2();
    void Return_Phase_3();
    void COMPLETE_METHOD();
    void valueChanged(engine::Slider* sender);
    void HomeMethod(engine::Ref* sender);

    // ---- feedback, sounds, blinking and the carousel's pause of input -----------------------
    void Eyes_Particle();
    void EyeShadow_Particle();
    void EyeLesh_Particle();
    void Blush_Particle();
    void Vocal_Sound();
    void Tool_Sound();
    void TapSound2();
    void Screen_Sound(float elapsed);
    void Close_Char(float elapsed);
    void Open_Char(float elapsed);
    void touch_pause();
    void touch_resume(float elapsed);

    // After the dressing layer's touchPoint, visibleSize, refScaleX, refScaleY, homeItem, homeMenu:
    engine::Vec2 touchStart;  // where the latest touch began, layer units
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* whiteEyeSprite = nullptr;
    engine::Sprite* hornSprite = nullptr;
    engine::Sprite* hairSprite = nullptr;
    engine::Sprite* sideDeskSprite = nullptr;
    engine::Sprite* eyelashSprite = nullptr;
    SpriteWithHue* eyeSprite = nullptr;
    SpriteWithHue* eyeshadowSprite = nullptr;
    SpriteWithHue* blushSprite = nullptr;
    int sliderPart = 0;  // 0 none, 1 eyes, 2 eyeshadow, 3 blush
    engine::Sprite* closedEyeSprite = nullptr;
    engine::Sprite* phaseNextButton = nullptr;
    engine::Sprite* phasePrevButton = nullptr;
    engine::Sprite* thumbUpArrow = nullptr;
    engine::Sprite* thumbDownArrow = nullptr;
    engine::Sprite* eyeThumbs[16] = {};  // by item number 1-15; entry 0 unused
    engine::Sprite* eyeshadowThumbs[16] = {};
    engine::Sprite* eyelashThumbs[16] = {};
    engine::Sprite* blushThumbs[16] = {};
    int thumbPage = 0;     // 0-4
    int openCategory = 0;  // 0 none, 2 eyes, 3 eyeshadow, 4 eyelashes, 6 blush
    int phase = 0;         // carousel: 0 eyes, 1 eyeshadow, 2 eyelashes, 3 blush
    engine::Sprite* eyeDesk = nullptr;
    engine::Sprite* eyeshadowDesk = nullptr;
    engine::Sprite* eyelashDesk = nullptr;
    engine::Sprite* blushDesk = nullptr;
    int eyesClosed = 0;  // 1 while the eyes are shut in a blink
    engine::ParticleSystem* lastParticle = nullptr;
    int eyeDone = 0;
    int eyeshadowDone = 0;
    int eyelashDone = 0;
    int blushDone = 0;
    engine::Sprite* nextSceneButton = nullptr;
    engine::Slider* hueSlider = nullptr;

  private:
    bool buildSprites();

    void carouselForward();
    void carouselBack();
    void moveCarousel(int moveIndex, bool forward);
    void nextSceneTapped();
    void openCategoryOf(const makeup::MakeupCategory& category);
    void applyItem(const makeup::MakeupCategory& category, int item);
    void itemFeedback(const makeup::MakeupCategory& category);
    void squash(engine::Node* node);
};
