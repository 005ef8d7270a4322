// The dress-up scene: the whole character dressed from seven categories, then the showcase.
#pragma once

#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "scenes/kit/category_nodes.h"
#include "scenes/kit/dressing_layer.h"

namespace dressup {
struct DressupCategory;
// The categories by their place in the scene's table (dressup_tables.cpp), the order they are
// tested, parked and published in.
enum CategoryIndex : int { kHair, kDress, kNecklace, kHorn, kTail, kShoes, kWings, kCategoryCount };
using CategoryNodes = kit::CategoryNodes<DressupCategory>;
}  // namespace dressup

// Hair, dress, necklace, horn, tail, wings and shoes, 15 items each, worn over the make-up the
// make-up scene left in the cross-scene globals. The state is plain members, read by the tables
// that drive the scene and by the tests; a category's nodes stand once, in `categories`, and the
// game's names for them refer there. Every pointer is non-owning (the layer owns its children).
// Every visit builds a fresh object: nothing of an earlier visit is read back.
class Ozi_DressUp : public kit::DressingLayer {
  public:
    static Ozi_DressUp* create();         // null when the layer cannot be built
    static engine::Scene* createScene();  // a new scene holding a new dress-up layer; null likewise
    // The pictures its build asks for, in that order, with the make-up as it stands now.
    static std::vector<std::string> buildPictures();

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

    // After the dressing layer's touchPoint, visibleSize, refScaleX, refScaleY, homeItem, homeMenu:
    int sliderPart = 0;  // 0 none, 1 hair, 2 dress, 3 tail, 4 shoes
    engine::Sprite* doneButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    int showcaseBgIndex = 0;  // 1-4, the showcase background on screen
    engine::Sprite* bgChangeButton = nullptr;
    engine::Sprite* cameraButton = nullptr;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* eyelashSprite = nullptr;
    SpriteWithHue* eyeSprite = nullptr;
    engine::Sprite* whiteEyeSprite = nullptr;
    engine::Sprite* closedEyeSprite = nullptr;
    engine::Sprite* earSprite = nullptr;
    SpriteWithHue* eyeshadowSprite = nullptr;
    SpriteWithHue* blushSprite = nullptr;

    // Every category's button, thumbnails and part, by the order of its table; what the game
    // calls them by name follows.
    dressup::CategoryNodes categories[dressup::kCategoryCount];
    SpriteWithHue*& hairSprite = categories[dressup::kHair].hue;
    SpriteWithHue*& dressSprite = categories[dressup::kDress].hue;
    SpriteWithHue*& wingsSprite = categories[dressup::kWings].hue;
    engine::Sprite*& necklaceSprite = categories[dressup::kNecklace].part;
    engine::Sprite*& hornSprite = categories[dressup::kHorn].part;
    SpriteWithHue*& tailSprite = categories[dressup::kTail].hue;
    SpriteWithHue*& shoesSprite = categories[dressup::kShoes].hue;
    engine::Sprite*& hairButton = categories[dressup::kHair].button;
    engine::Sprite*& dressButton = categories[dressup::kDress].button;
    engine::Sprite*& wingsButton = categories[dressup::kWings].button;
    engine::Sprite*& necklaceButton = categories[dressup::kNecklace].button;
    engine::Sprite*& hornButton = categories[dressup::kHorn].button;
    engine::Sprite*& tailButton = categories[dressup::kTail].button;
    engine::Sprite*& shoesButton = categories[dressup::kShoes].button;
    kit::Thumbs& hairThumbs = categories[dressup::kHair].thumbs;  // by item number 1-15
    kit::Thumbs& dressThumbs = categories[dressup::kDress].thumbs;
    kit::Thumbs& necklaceThumbs = categories[dressup::kNecklace].thumbs;
    kit::Thumbs& hornThumbs = categories[dressup::kHorn].thumbs;
    kit::Thumbs& tailThumbs = categories[dressup::kTail].thumbs;
    kit::Thumbs& shoesThumbs = categories[dressup::kShoes].thumbs;
    kit::Thumbs& wingsThumbs = categories[dressup::kWings].thumbs;

    engine::Sprite* toolNextButton = nullptr;
    engine::Sprite* toolPrevButton = nullptr;
    engine::Sprite* sideDeskSprite = nullptr;
    engine::Sprite* thumbUpArrow = nullptr;
    engine::Sprite* thumbDownArrow = nullptr;
    int thumbPage = 0;     // 0-4
    int openCategory = 0;  // 0 none, 1 hair, 2 dress, 3 necklace, 4 horn, 6 tail, 8 shoes, 9 wings
    engine::ParticleSystem* hornParticle1 = nullptr;
    engine::ParticleSystem* hornParticle2 = nullptr;
    engine::ParticleSystem* lastParticle =
        nullptr;  // the background bubbles, then the newest burst
    engine::Slider* hueSlider = nullptr;

  private:
    bool buildSprites();

    void pulse(engine::Node* button, float factor);
    void park(engine::Node* node);
    void switchToolPage(bool second);
    void showButtonPage(int page);
    void openCategoryOf(dressup::CategoryNodes& category);
    void applyItem(dressup::CategoryNodes& category, int item);
    void itemFeedback(const dressup::CategoryNodes& category);
    void switchBackground();
    void takePhoto(const char* sound);
    void setPhotoSetVisible(bool visible);
};
