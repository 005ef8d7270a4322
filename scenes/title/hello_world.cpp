// The title screen's build, entry animations, blink, touches, sound toggle and back key.
#include "scenes/title/hello_world.h"

#include <array>

#include "app/globals.h"
#include "app/reference_frame.h"
#include "app/sound.h"
#include "bridge/ad_call_jni.h"
#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/scene/scene_manager.h"
#include "scenes/kit/handover.h"

namespace {

// Builds the title layer in init, then leaves it to timers, actions and input. init works out the
// reference scale first, places the sprites through addSprite and arms three timers: one slides
// the character in and leads to its bob, one slides the buttons in, and one starts a blink whose
// two halves keep arming each other. A touch is converted to layer coordinates and tested against
// a button table whose entries start the next scene, call the bridge or toggle the sound. The
// global MUSIC outlives the layer, so init reads it to choose the sound picture and the music
// state.
constexpr const char* kCharacterOpen = "mainscreen_charector_2.png";
constexpr const char* kCharacterShut = "mainscreen_charector_22.png";
constexpr const char* kMusicOn = "music_on.png";
constexpr const char* kMusicOff = "music_off.png";

// A button's way in: where it waits off screen, where it rests and how long the slide takes.
struct ButtonSlide {
    // A member pointer rather than a sprite, because the table is constant while the sprites exist
    // only after init; load_btn resolves it against its own layer.
    engine::Sprite* HelloWorld::*button;
    engine::Vec2 rest;  // reference frame
    float seconds;
};

constexpr std::array<ButtonSlide, 4> kButtonSlides{{
    {&HelloWorld::playButton, {550, 300}, 1.0f},
    {&HelloWorld::moreButton, {70, 70}, 2.0f},
    {&HelloWorld::rateButton, {700, 70}, 2.0f},
    {&HelloWorld::soundButton, {384, 70}, 2.0f},
}};

void startMakeUp(HelloWorld&) {
    kit::handOverTo(SceneId::MakeUp);
}
void openMoreGames(HelloWorld&) {
    AdCall_Jni::MoreGame();
}
void openRating(HelloWorld&) {
    AdCall_Jni::RateGame();
}
void toggleSound(HelloWorld& title) {
    title.sound_method();
}

// The buttons in the order a touch tests them; every one is tested, so a touch on an overlap
// presses both.
struct ButtonPress {
    engine::Sprite* HelloWorld::*button;
    void (*press)(HelloWorld&);
};

constexpr std::array<ButtonPress, 4> kButtonPresses{{
    {&HelloWorld::playButton, startMakeUp},
    {&HelloWorld::moreButton, openMoreGames},
    {&HelloWorld::rateButton, openRating},
    {&HelloWorld::soundButton, toggleSound},
}};

}  // namespace

engine::Scene* HelloWorld::createScene() {
    return kit::sceneHolding<HelloWorld>();
}

HelloWorld* HelloWorld::create() {
    return engine::makeAutoreleased<HelloWorld>();
}

HelloWorld::~HelloWorld() = default;

// Takes the place in reference units and returns the sprite already added as a child, so callers
// can run actions on it at once. refScaleX and refScaleY must be set before the first call.
engine::Sprite* HelloWorld::addSprite(const char* name, const char* file, engine::Vec2 refPlace,
                                      int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    // A missing picture is already in the log; an empty sprite keeps the screen and its timers
    // working instead of losing the whole scene.
    if (!sprite) sprite = engine::makeAutoreleased<engine::Sprite>();
    sprite->setName(name);
    sprite->setPosition(ref(refPlace.x, refPlace.y));
    sprite->setScale(refScaleX, refScaleY);
    addChild(sprite, z);
    return sprite;
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    setName("HelloWorld");

    listenForKeys();

    // The scales come before any node is placed, since ref and addSprite multiply by them. A
    // visible size of 768 x 1536 gives 1 and 1.5: the axes scale separately, so pictures stretch
    // to fill the view.
    visibleSize = engine::SceneManager::instance().visibleSize();
    refScaleX = visibleSize.width / kReferenceFrame.width;
    refScaleY = visibleSize.height / kReferenceFrame.height;

    bgSprite = addSprite("bgSprite", "mainscreen_bg.png", {384, 512}, 0);

    bubbleParticle = engine::ParticleSystem::create("Bubble_BG_Part.plist");
    bubbleParticle->setName("bubbleParticle");
    bubbleParticle->setPosition(ref(384, 0));
    bubbleParticle->setScale(refScaleX, refScaleY);
    addChild(bubbleParticle, 0);

    // Waits 500 reference units beyond the right edge (1268 - 768) until load_char brings it in.
    characterSprite = addSprite("characterSprite", kCharacterOpen, {1268, 250}, 4);

    titleSprite = addSprite("titleSprite", "mainscreen_title.png", {380, 1844}, 5);
    titleSprite->run(engine::easeBackInOut(engine::moveTo(1.0f, ref(380, 820))));

    playButton = addSprite("playButton", "mainscreen_play_btn.png", {-218, 300}, 5);
    // The pulse changes only the scale and the later slide only the position, so both can run
    // together. Its targets include the reference scale; a plain 0.9 would undo the fit to the
    // screen.
    playButton->run(engine::repeatForever(
        engine::sequence({engine::scaleTo(1.0f, 0.9f * refScaleX, 0.9f * refScaleY),
                          engine::scaleTo(1.0f, refScaleX, refScaleY)})));

    moreButton = addSprite("moreButton", "more.png", {-100, 70}, 5);
    rateButton = addSprite("rateButton", "star.png", {870, 70}, 5);
    soundButton = addSprite("soundButton", MUSIC == 0 ? kMusicOff : kMusicOn, {384, -100}, 5);

    // Coming home with sound off must not wake the music the toggle paused.
    if (MUSIC == 0) {
        engine::AudioEngine::instance().pauseMusic();
    } else {
        engine::AudioEngine::instance().resumeMusic();
    }

    listenForTouches();

    // Counted from here, the character slides from 0.5 s to 1.3 s and starts to bob at 1.6 s, the
    // buttons set off at 1.0 s, and the first blink comes at 2.0 s.
    after(0.5f, [this](float elapsed) { load_char(elapsed); });
    after(1.0f, [this](float elapsed) { load_btn(elapsed); });
    after(2.0f, [this](float elapsed) { Eye_Close2(elapsed); });
    return true;
}

void HelloWorld::load_char(float) {
    characterSprite->run(engine::moveTo(0.8f, ref(500, 250)));
    // The wait must stay longer than the 0.8 s slide: Char_Action takes the position it finds as
    // the resting place, and a character still moving would bob around a point short of it.
    after(1.1f, [this](float elapsed) { Char_Action(elapsed); });
}

void HelloWorld::load_btn(float) {
    for (const ButtonSlide& slide : kButtonSlides) {
        (this->*slide.button)
            ->run(engine::easeBackInOut(
                engine::moveTo(slide.seconds, ref(slide.rest.x, slide.rest.y))));
    }
}

void HelloWorld::Char_Action(float) {
    // The bob is one unit of the layer's own coordinates, whatever the screen.
    const engine::Vec2 rest = characterSprite->position();
    // Both targets are absolute, so each two-second round ends exactly at rest and the bob cannot
    // drift.
    characterSprite->run(engine::repeatForever(engine::sequence(
        {engine::moveTo(1.0f, {rest.x, rest.y - 1.0f}), engine::moveTo(1.0f, rest)})));
}

// Shut for 0.2 s, then open for 3 s, so a blink starts every 3.2 s for as long as the layer's
// timers run. Only the texture changes, which leaves the bob undisturbed.
void HelloWorld::Eye_Close2(float) {
    characterSprite->setTexture(kCharacterShut);
    after(0.2f, [this](float elapsed) { Eye_Open2(elapsed); });
}

void HelloWorld::Eye_Open2(float) {
    characterSprite->setTexture(kCharacterOpen);
    after(3.0f, [this](float elapsed) { Eye_Close2(elapsed); });
}

void HelloWorld::sound_method() {
    if (MUSIC == 1) {
        engine::AudioEngine::instance().pauseMusic();
        soundButton->setTexture(kMusicOff);
        MUSIC = 0;
    } else {
        engine::AudioEngine::instance().resumeMusic();
        soundButton->setTexture(kMusicOn);
        MUSIC = 1;
    }
}

// The buttons are children of this layer, so a point in layer space can be compared directly with
// their boundsInParent.
engine::Vec2 HelloWorld::toLayer(const engine::Touch& touch) const {
    return toNodeSpace(touch.location());
}

// Buttons act on the press, not on the release. The result is true even when no button was hit.
bool HelloWorld::touchBegan(engine::Touch& touch) {
    touchPoint = toLayer(touch);
    for (const ButtonPress& entry : kButtonPresses) {
        engine::Sprite* button = this->*entry.button;
        if (!button->boundsInParent().containsPoint(touchPoint)) continue;
        // The click comes before the toggle: switching sound off still clicks, switching on does
        // not.
        playGameEffect("Click_1.mp3");
        button->run(engine::sequence({engine::scaleTo(0.2f, 0.8f * refScaleX, 0.8f * refScaleY),
                                      engine::scaleTo(0.2f, refScaleX, refScaleY)}));
        entry.press(*this);
    }
    return true;
}

void HelloWorld::touchMoved(engine::Touch& touch) {
    touchPoint = toLayer(touch);
}

void HelloWorld::touchEnded(engine::Touch& touch) {
    touchPoint = toLayer(touch);
    engine::logLine(engine::LogPriority::Debug, "makeover", "x==>%f,y==>%f", touchPoint.x,
                    touchPoint.y);
}

void HelloWorld::keyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) AdCall_Jni::BackButtonClicked();
}
