// The make-up scene: the character's head close up, made up from a carousel and a thumbnail panel.
#pragma once

#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "scenes/kit/category_nodes.h"
#include "scenes/kit/dressing_layer.h"

namespace makeup {
struct MakeupCategory;
// The categories by their place in the scene's table (makeup_tables.cpp), the carousel's order.
enum CategoryIndex : int { kEyes, kEyeshadow, kEyelashes, kBlush, kCategoryCount };
// A make-up category's nodes and whether an item of it has been applied on this visit.
struct CategoryNodes : kit::CategoryNodes<MakeupCategory> {
    int done = 0;  // 1 once an item has been applied
};
}  // namespace makeup

// Eyes, eyeshadow, eyelashes and blush, 15 items each. The state is plain members, read by the
// tables that drive the scene and by the tests; a category's nodes and completion stand once, in
// `categories`, and the game's names for them refer there. Every pointer is non-owning (the layer
// owns its children). Every field starts at zero on each visit: nothing of an earlier visit is
// read back.
class Ozi_MakeUp : public kit::DressingLayer {
  public:
    static Ozi_MakeUp* create();          // null when the layer cannot be built
    static engine::Scene* createScene();  // a new scene holding a new make-up layer
    // The pictures its build asks for, in that order.
    static std::vector<std::string> buildPictures();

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

    // Every category's button, thumbnails, part and completion, by the order of its table; what
    // the game calls them by name follows.
    makeup::CategoryNodes categories[makeup::kCategoryCount];
    engine::Sprite*& eyelashSprite = categories[makeup::kEyelashes].part;
    SpriteWithHue*& eyeSprite = categories[makeup::kEyes].hue;
    SpriteWithHue*& eyeshadowSprite = categories[makeup::kEyeshadow].hue;
    SpriteWithHue*& blushSprite = categories[makeup::kBlush].hue;
    int sliderPart = 0;  // 0 none, 1 eyes, 2 eyeshadow, 3 blush
    engine::Sprite* closedEyeSprite = nullptr;
    engine::Sprite* phaseNextButton = nullptr;
    engine::Sprite* phasePrevButton = nullptr;
    engine::Sprite* thumbUpArrow = nullptr;
    engine::Sprite* thumbDownArrow = nullptr;
    kit::Thumbs& eyeThumbs = categories[makeup::kEyes].thumbs;  // by item number 1-15
    kit::Thumbs& eyeshadowThumbs = categories[makeup::kEyeshadow].thumbs;
    kit::Thumbs& eyelashThumbs = categories[makeup::kEyelashes].thumbs;
    kit::Thumbs& blushThumbs = categories[makeup::kBlush].thumbs;
    int thumbPage = 0;     // 0-4
    int openCategory = 0;  // 0 none, 2 eyes, 3 eyeshadow, 4 eyelashes, 6 blush
    int phase = 0;         // carousel: 0 eyes, 1 eyeshadow, 2 eyelashes, 3 blush
    engine::Sprite*& eyeDesk = categories[makeup::kEyes].button;
    engine::Sprite*& eyeshadowDesk = categories[makeup::kEyeshadow].button;
    engine::Sprite*& eyelashDesk = categories[makeup::kEyelashes].button;
    engine::Sprite*& blushDesk = categories[makeup::kBlush].button;
    int eyesClosed = 0;  // 1 while the eyes are shut in a blink
    engine::ParticleSystem* lastParticle = nullptr;
    int& eyeDone = categories[makeup::kEyes].done;
    int& eyeshadowDone = categories[makeup::kEyeshadow].done;
    int& eyelashDone = categories[makeup::kEyelashes].done;
    int& blushDone = categories[makeup::kBlush].done;
    engine::Sprite* nextSceneButton = nullptr;
    engine::Slider* hueSlider = nullptr;

  private:
    bool buildSprites();

    void carouselForward();
    void carouselBack();
    void moveCarousel(int moveIndex, bool forward);
    void nextSceneTapped();
    void openCategoryOf(makeup::CategoryNodes& category);
    void applyItem(makeup::CategoryNodes& category, int item);
    void itemFeedback(makeup::CategoryNodes& category);
    void squash(engine::Node* node);
};
