// The busiest dress-up scene: dressed through the scene's own touches, kept full of bursts.
#include "bench/support/busy_dressup.h"

#include <GLES2/gl2.h>

#include <vector>

#include "app/globals.h"
#include "engine/audio/audio_recorder.h"
#include "engine/core/random.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "scenes/dressup/dressup_tables.h"

namespace bench {

namespace {

using namespace dressup;

// The item each category gets, in the order of the scene's categories; spread over every page of
// the panel so the whole paging path runs.
constexpr int kItemWorn[kCategoryCount] = {5, 11, 15, 2, 8, 13, 4};
constexpr int kMakeupItem = 5;
constexpr float kMakeupHue = 2.5f;  // radians: every tinted face part goes through the hue shader
constexpr double kSettleSeconds = 1.0;

// The scene's child as an item burst, or null: the bursts are the particle systems at their own
// z-order, apart from the room's bubbles.
engine::ParticleSystem* asBurst(const engine::RefPtr<engine::Node>& child) {
    auto* burst = dynamic_cast<engine::ParticleSystem*>(child.get());
    return burst && burst->zOrder() == kit::kBurstZ ? burst : nullptr;
}

}  // namespace

void finishGl() {
    glFinish();
}

std::unique_ptr<BusyDressup> BusyDressup::start(std::string& why) {
    std::unique_ptr<BusyDressup> busy(new BusyDressup);
    gametest::HarnessOptions options;
    options.graphics = true;
    busy->harness_ = std::make_unique<gametest::GameHarness>(options);
    if (!busy->harness_->launch()) {
        why = "the game did not launch";
        return nullptr;
    }
    if (!engine::SceneManager::instance().renderer()) {
        why = "no GL context: nothing would be drawn";
        return nullptr;
    }
    // The same praise draw every run, so every run plays the same sounds.
    engine::seedRandom(1);
    OZI_BRIDGE_EYES = OZI_BRIDGE_EYESHADOW = OZI_BRIDGE_EYELASH = OZI_BRIDGE_BLUZER = kMakeupItem;
    Ozi_Eye_Color = Ozi_Eyeshadow_Color = Ozi_Blush_Color = kMakeupHue;

    engine::Scene* built = Ozi_DressUp::createScene();
    if (!built || built->children().size() != 1) {
        why = "the dress-up scene cannot be built";
        return nullptr;
    }
    busy->scene_ = dynamic_cast<Ozi_DressUp*>(built->children().front().get());
    engine::SceneManager::instance().replaceScene(built, 0);
    busy->harness_->frames(1);
    if (!busy->scene_ || !busy->dressEverything(why)) return nullptr;
    busy->harness_->seconds(kSettleSeconds);
    busy->forgetEvents();
    return busy;
}

void BusyDressup::tapNode(const engine::Node* node) {
    const engine::Rect box = node->boundsInParent();
    harness_->tap({box.midX() / scene_->refScaleX, box.midY() / scene_->refScaleY});
}

// The way a player would: category page, category button, panel pages, thumbnail.
bool BusyDressup::dressEverything(std::string& why) {
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryNodes& category = scene_->categories[c];
        const DressupCategory& row = *category.row;
        const int item = kItemWorn[c];
        const bool secondPageInView = scene_->toolNextButton->opacity() == kit::kDimmed;
        if ((row.buttonPage == 2) != secondPageInView) {
            tapNode(row.buttonPage == 2 ? scene_->toolNextButton : scene_->toolPrevButton);
        }
        tapNode(category.button);
        const int page = (item - 1) / kit::kThumbsPerPage;
        for (int step = 0; step < kit::kPageCount && scene_->thumbPage < page; ++step) {
            tapNode(scene_->thumbDownArrow);
        }
        tapNode(category.thumbs[item]);
        const engine::Sprite* part = category.part;
        if (!part->isVisible() || part->file() != numberedPicture(row.itemPattern, item)) {
            why = "could not put on " + numberedPicture(row.itemPattern, item);
            return false;
        }
    }
    return true;
}

int BusyDressup::aliveBursts() const {
    int alive = 0;
    for (const auto& child : scene_->children()) {
        const engine::ParticleSystem* burst = asBurst(child);
        if (burst && (burst->isActive() || burst->particleCount())) ++alive;
    }
    return alive;
}

int BusyDressup::liveParticles() const {
    int particles = 0;
    for (const auto& child : scene_->children()) {
        if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child.get()))
            particles += static_cast<int>(burst->particleCount());
    }
    return particles;
}

void BusyDressup::keepBursts(int alive, int newPerCall) {
    // The scene keeps finished bursts as nodes for the rest of the visit; over thousands of
    // frames they would pile up and measure something no player reaches. The newest ones are
    // still held by the scene's members and stay.
    std::vector<engine::Node*> finished;
    for (const auto& child : scene_->children()) {
        engine::ParticleSystem* burst = asBurst(child);
        if (!burst || burst->isActive() || burst->particleCount()) continue;
        if (burst == scene_->lastParticle || burst == scene_->hornParticle1 ||
            burst == scene_->hornParticle2)
            continue;
        finished.push_back(burst);
    }
    for (engine::Node* burst : finished) burst->removeFromParent(true);

    for (int started = 0; started < newPerCall && aliveBursts() < alive; ++started) {
        const DressupCategory& category = kDressupCategories[nextFeedback_];
        nextFeedback_ = (nextFeedback_ + 1) % kCategoryCount;
        (scene_->*category.onItem)();
    }
}

void BusyDressup::holdBursts(bool held) {
    for (const auto& child : scene_->children()) {
        engine::ParticleSystem* burst = asBurst(child);
        if (!burst) continue;
        burst->setVisible(!held);
        burst->updateEveryFrame(!held);
    }
}

void BusyDressup::forgetEvents() {
    harness_->clearEvents();
    if (engine::AudioRecorder* recorder = engine::AudioRecorder::current()) recorder->clear();
}

}  // namespace bench
