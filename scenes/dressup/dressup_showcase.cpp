// The dress-up scene's showcase: backgrounds, the photo saved or shared, the way home.
#include <initializer_list>
#include <string>

#include "app/sound.h"
#include "bridge/ad_call_jni.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_system.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/dressup/ozi_dressup.h"
#include "scenes/kit/handover.h"

using namespace dressup;

void Ozi_DressUp::Done_Method() {
    playGameEffect(kClickSound);
    AdCall_Jni::showFullScreenAd();
    for (const CategoryNodes& category : categories) park(category.button);
    park(hueSlider);
    park(doneButton);
    park(toolNextButton);
    park(toolPrevButton);
    SideDeskOut();
    Remove_Thumb();
    for (const ShowcasePlace& showcase : kShowcasePlaces) {
        (this->*showcase.button)->setPosition(ref(showcase.place));
    }
}

void Ozi_DressUp::switchBackground() {
    showcaseBgIndex += 1;
    if (showcaseBgIndex > kShowcaseBackgrounds) showcaseBgIndex = 1;
    bgSprite->setTexture(numberedPicture(kShowcasePattern, showcaseBgIndex));
}

void Ozi_DressUp::Camera_Method() {
    takePhoto(kCameraSound);
    AdCall_Jni::SaveImageToJNI(true);
}

void Ozi_DressUp::Share_Method() {
    takePhoto(kClickSound);
    AdCall_Jni::ShareImageToJNI(true);
}

// Hidden while the photo is drawn, shown again in the same order right after.
void Ozi_DressUp::setPhotoSetVisible(bool visible) {
    for (const CategoryNodes& category : categories) category.button->setVisible(visible);
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             hueSlider, homeItem, bgChangeButton, cameraButton, shareButton}) {
        node->setVisible(visible);
    }
}

// The whole scene without its controls, drawn off screen at the window's size and written over
// the one photo file. A photo that cannot be written is logged; the host is asked all the same.
void Ozi_DressUp::takePhoto(const char* sound) {
    playGameEffect(sound);
    setPhotoSetVisible(false);
    // Only what sprites still hold stays in memory for the full-window target.
    engine::TextureCache::instance().clear();

    engine::SceneManager& manager = engine::SceneManager::instance();
    // The window in design units: with the fixed-height design resolution all of it is visible.
    const engine::Size window = manager.visibleSize();
    engine::RefPtr<engine::RenderTarget> target = engine::RenderTarget::create(
        static_cast<int>(window.width), static_cast<int>(window.height));
    engine::Renderer* renderer = manager.renderer();
    if (target) {
        target->setPosition({window.width / 2, window.height / 2});
        target->begin();
        target->visit(parent());
        target->end();
        if (renderer) renderer->flush();
    }
    const std::string path = engine::FileSystem::instance().writablePath() + kPhotoFile;
    if (renderer) renderer->flush();

    // Without a target there is no picture; saving none still clears away the last photo, so the
    // host is never handed that one as this.
    const bool saved = engine::savePng(target ? target->readImage() : engine::Image{}, path);
    if (!saved) {
        engine::logLine(engine::LogPriority::Error, kDressupLogTag,
                        "the photo could not be saved to \"%s\"", path.c_str());
    }
    setPhotoSetVisible(true);
}

void Ozi_DressUp::HomeMethod(engine::Ref* /*sender*/) {
    TapSound2();
    kit::handOverTo(SceneId::Title);
}

void Ozi_DressUp::keyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) kit::handOverTo(SceneId::Title);
}
