// The dress-up scene: the whole character dressed from seven categories, then the showcase.
#pragma once

#include "engine/core/math.h"
#include "engine/input/touch.h"
#include "engine/scene/layer.h"

namespace engine {
class ImageMenuItem;
class Menu;
class ParticleSystem;
class Ref;
class Scene;
class Slider;
class Sprite;
}  // namespace engine
class SpriteWithHue;
namespace dressup {
struct DressupCategory;
}

// Hair, dress, necklace, horn, tail, wings and shoes, 15 items each, worn over the make-up the
// make-up scene left in the cross-scene globals. The state is plain members, read by the tables
// that drive the scene and by the tests; every pointer is non-owning (the layer owns its children).
// Every visit builds a fresh object: nothing of an earlier visit is read back.
class Ozi_DressUp : public engine::Layer {
  public:
    static Ozi_DressUp* create();         // zero-filled; null when the layer cannot be built
    static engine::Scene* createScene();  // a new scene holding a new dress-up layer; null likewise

    ~Ozi_DressUp() override;
    bool init() override;
    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void keyReleased(engine::KeyCode key) override;

    // ---- category pages and thumbnail panel -------------------------------------------------
    void Show_Tool_1();
    void Show_Tool_2();
    void SideDeskIn();
    void SideDeskOut();
    void Show_Thumb_1();
    void Show_Thumb_2();
    void Show_Thumb_3();
    void Show_Thumb_4();
    void Show_Thumb_5();
    void Remove_Thumb();

    // ---- hue slider ---------------------------------------------------------------------------
    void valueChanged(engine::Slider* sender);

    // ---- feedback, sounds and blinking --------------------------------------------------------
    void Particalhair();
    void Particaldress();
    void ParticalNeckless();
    void Particalearring();
    void Particalbreclet();
    void ParticalShoe();
    void ParticalHand();
    void Vocal_Sound();
    void TapSound2();
    void Eye_Close(float elapsed);
    void Eye_Open(float elapsed);

    // ---- showcase, photo and home -------------------------------------------------------------
    void Done_Method();
    void Camera_Method();
    void Share_Method();
    void HomeMethod(engine::Ref* sender);

    engine::Vec2 touchPoint;   // latest touch, layer units
    engine::Size visibleSize;  // design units, read once while building
    float refScaleX;           // visible width / 768
    float refScaleY;           // visible height / 1024
    engine::ImageMenuItem* homeItem;
    engine::Menu* homeMenu;
    int sliderPart;  // 0 none, 1 hair, 2 dress, 3 tail, 4 shoes
    engine::Sprite* doneButton;
    engine::Sprite* shareButton;
    int showcaseBgIndex;  // 1-4, the showcase background on screen
    engine::Sprite* bgChangeButton;
    engine::Sprite* cameraButton;
    engine::Sprite* bgSprite;
    engine::Sprite* bodySprite;
    engine::Sprite* eyelashSprite;
    SpriteWithHue* eyeSprite;
    engine::Sprite* whiteEyeSprite;
    engine::Sprite* closedEyeSprite;
    engine::Sprite* earSprite;
    SpriteWithHue* eyeshadowSprite;
    SpriteWithHue* blushSprite;
    SpriteWithHue* hairSprite;
    SpriteWithHue* dressSprite;
    SpriteWithHue* wingsSprite;
    engine::Sprite* necklaceSprite;
    engine::Sprite* hornSprite;
    SpriteWithHue* tailSprite;
    SpriteWithHue* shoesSprite;
    engine::Sprite* hairButton;
    engine::Sprite* dressButton;
    engine::Sprite* wingsButton;
    engine::Sprite* necklaceButton;
    engine::Sprite* hornButton;
    engine::Sprite* tailButton;
    engine::Sprite* shoesButton;
    engine::Sprite* hairThumbs[16];  // by item number 1-15; entry 0 unused
    engine::Sprite* dressThumbs[16];
    engine::Sprite* necklaceThumbs[16];
    engine::Sprite* hornThumbs[16];
    engine::Sprite* tailThumbs[16];
    engine::Sprite* shoesThumbs[16];
    engine::Sprite* wingsThumbs[16];
    engine::Sprite* toolNextButton;
    engine::Sprite* toolPrevButton;
    engine::Sprite* sideDeskSprite;
    engine::Sprite* thumbUpArrow;
    engine::Sprite* thumbDownArrow;
    int thumbPage;     // 0-4
    int openCategory;  // 0 none, 1 hair, 2 dress, 3 necklace, 4 horn, 6 tail, 8 shoes, 9 wings
    engine::ParticleSystem* hornParticle1;
    engine::ParticleSystem* hornParticle2;
    engine::ParticleSystem* lastParticle;  // the background bubbles, then the newest burst
    engine::Slider* hueSlider;

    // Only the zero-filling creator constructs the scene, so every member above starts at zero.
  protected:
    Ozi_DressUp();

  private:
    engine::Vec2 ref(engine::Vec2 referencePoint) const;  // reference frame -> layer units
    bool missingPicture(const char* file);                // logs it; false
    bool buildSlider();
    bool buildSprites();
    bool buildThumbnails();
    bool buildHomeButton();

    void pulse(engine::Node* button, float factor);
    void park(engine::Node* node);
    void switchToolPage(bool second);
    void showPage(int page);
    void parkAllThumbs();
    void pageDown();
    void pageUp();
    void openCategoryOf(const dressup::DressupCategory& category);
    void applyItem(const dressup::DressupCategory& category, int item);
    void itemFeedback(const dressup::DressupCategory& category);
    void switchBackground();
    void takePhoto(const char* sound);
    void setPhotoSetVisible(bool visible);
    void goHome();
};
