// The launch sequence and the quieting and reviving of the game around the background.
#include "app/makeover_app.h"

#include "app/globals.h"
#include "app/reference_frame.h"
#include "app/scenes.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/view.h"
#include "engine/storage/stored_settings.h"

namespace {

constexpr float kFrameInterval = 1.0f / 60.0f;  // seconds

constexpr const char* kFirstRunKey = "ONE_TIME_LOAD_KEY";
constexpr const char* kBackgroundMusic = "BG.mp3";

}  // namespace

engine::SurfaceAttributes MakeoverApp::surfaceAttributes() {
    // red, green, blue, alpha, depth, stencil (bits)
    return engine::SurfaceAttributes{8, 8, 8, 8, 24, 8};
}

bool MakeoverApp::launchFinished() {
    auto& sceneManager = engine::SceneManager::instance();
    // A phone's engine has made the view before launching; a bare desktop start may not have.
    if (!sceneManager.view()) sceneManager.setView(engine::View::create("My Game"));
    sceneManager.setDisplayStats(false);
    sceneManager.setFrameInterval(kFrameInterval);
    // Every scene lays itself out in the reference frame, stretched sideways to the screen's shape.
    sceneManager.setDesignResolution(kReferenceFrame.width, kReferenceFrame.height,
                                     engine::ResolutionPolicy::FixedHeight);

    // The first run is recorded at once, so a crash later in the first session still counts it.
    auto& settings = engine::StoredSettings::instance();
    ONE_TIME_LOAD = settings.integer(kFirstRunKey, 0);
    if (ONE_TIME_LOAD == 0) {
        ONE_TIME_LOAD = 1;
        settings.setInteger(kFirstRunKey, 1);
        settings.flush();
    }

    if (MUSIC == 1) engine::AudioEngine::instance().playMusic(kBackgroundMusic, true);

    warmScenesAsTheirAssetsArrive();
    sceneManager.runFirstScene(buildScene(SceneId::Title));
    return true;
}

void MakeoverApp::enteredBackground() {
    engine::SceneManager::instance().stopLoop();
    if (MUSIC == 1) {
        auto& audio = engine::AudioEngine::instance();
        audio.pauseMusic();
        audio.pauseAllEffects();
    }
}

void MakeoverApp::enteredForeground() {
    engine::SceneManager::instance().startLoop();
    if (MUSIC == 1) {
        auto& audio = engine::AudioEngine::instance();
        audio.resumeMusic();
        audio.resumeAllEffects();
    }
}
