// The thumbnail panel at the right edge of both dressing scenes: a column of three thumbnails of
// one category on five pages, with an up arrow above and a down arrow below.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/picture_names.h"
#include "app/sound.h"
#include "engine/scene/sprite.h"
#include "scenes/kit/category_nodes.h"
#include "scenes/kit/dressing_scene.h"

namespace kit {

inline constexpr int kPageCount = 5;
inline constexpr int kThumbsPerPage = 3;
inline constexpr engine::Vec2 kParkedThumb{500000, 500000};  // not on the page
inline constexpr engine::Vec2 kThumbSlots[kThumbsPerPage] = {{710, 700}, {710, 520}, {710, 340}};
inline constexpr int kThumbZ = 10;

// An arrow or button that leads somewhere, and one that leads nowhere (0-255).
inline constexpr std::uint8_t kBright = 255;
inline constexpr std::uint8_t kDimmed = 100;

inline constexpr const char* kSlideSound = "Slide.mp3";   // the panel comes in or goes out
inline constexpr const char* kPageSound = "Click_3.mp3";  // a page is shown

// Where one sprite of the panel's frame stands with the panel in and out (reference frame). The
// in-place x is scaled in double precision and only then narrowed, as the panel always stood.
template <class S>
struct PanelPlace {
    engine::Sprite* S::*sprite;
    double inX;
    float inY;
    engine::Vec2 out;
};

// What paging onto a page changes besides the thumbnails: an arrow that starts or stops leading
// somewhere.
template <class S>
struct ArrowChange {
    int page;
    engine::Sprite* S::*arrow;
    std::uint8_t opacity;
};

// One scene's panel over the thumbnails of the scene's categories.
template <DressingScene S>
struct ThumbPanel {
    std::span<const int> buildOrder;  // indices into the categories: the thumbnails' draw order
    std::span<const PanelPlace<S>> places;

    // Every thumbnail of every category, parked; false at the first picture that cannot be loaded.
    bool build(S& scene) const;
    void parkAll(S& scene) const;
    // Plays the page sound and shows page 0-4 of the open category; none open: all stay parked.
    // thumbPage is the arrows' to keep.
    void showPage(S& scene, int page) const;
    // thumbPage back to 0, the slide sound, the frame in (up arrow dimmed, down bright) or out.
    void slideIn(S& scene) const;
    void slideOut(S& scene) const;
    // One page further or back; beyond either end the touch is absorbed: no sound, nothing moves.
    void pageDown(S& scene) const;
    void pageUp(S& scene) const;
};

// ---- the panel's workings --------------------------------------------------------------------

template <DressingScene S>
bool ThumbPanel<S>::build(S& scene) const {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (int index : buildOrder) {
            auto& category = scene.categories[index];
            engine::Sprite* thumb =
                engine::Sprite::create(numberedPicture(category.row->thumbPattern, n));
            if (!thumb) return false;
            thumb->setName(std::string(category.row->thumbName) + "[" + std::to_string(n) + "]");
            thumb->setPosition(scene.ref(kParkedThumb));
            thumb->setScale(scene.refScaleX, scene.refScaleY);
            scene.addChild(thumb, kThumbZ);
            category.thumbs[n] = thumb;
        }
    }
    return true;
}

template <DressingScene S>
void ThumbPanel<S>::parkAll(S& scene) const {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (auto& category : scene.categories) {
            category.thumbs[n]->setPosition(scene.ref(kParkedThumb));
        }
    }
}

template <DressingScene S>
void ThumbPanel<S>::showPage(S& scene, int page) const {
    playGameEffect(kPageSound);
    parkAll(scene);
    for (auto& category : scene.categories) {
        if (category.row->code != scene.openCategory) continue;
        for (int slot = 0; slot < kThumbsPerPage; ++slot) {
            const int item = page * kThumbsPerPage + slot + 1;
            category.thumbs[item]->setPosition(scene.ref(kThumbSlots[slot]));
        }
    }
}

template <DressingScene S>
void ThumbPanel<S>::slideIn(S& scene) const {
    scene.thumbPage = 0;
    playGameEffect(kSlideSound);
    for (const PanelPlace<S>& at : places) {
        const double x = static_cast<double>(scene.refScaleX) * at.inX;
        (scene.*at.sprite)->setPosition(static_cast<float>(x), scene.refScaleY * at.inY);
    }
    scene.thumbUpArrow->setOpacity(kDimmed);
    scene.thumbDownArrow->setOpacity(kBright);
}

template <DressingScene S>
void ThumbPanel<S>::slideOut(S& scene) const {
    scene.thumbPage = 0;
    playGameEffect(kSlideSound);
    for (const PanelPlace<S>& at : places) (scene.*at.sprite)->setPosition(scene.ref(at.out));
}

template <DressingScene S>
void ThumbPanel<S>::pageDown(S& scene) const {
    static constexpr ArrowChange<S> kChanges[] = {
        {1, &S::thumbUpArrow, kBright},
        {kPageCount - 1, &S::thumbDownArrow, kDimmed},
    };
    ++scene.thumbPage;
    if (scene.thumbPage < 1 || scene.thumbPage >= kPageCount) {
        scene.thumbPage = kPageCount - 1;
        return;
    }
    for (const ArrowChange<S>& change : kChanges) {
        if (change.page == scene.thumbPage) (scene.*change.arrow)->setOpacity(change.opacity);
    }
    showPage(scene, scene.thumbPage);
}

template <DressingScene S>
void ThumbPanel<S>::pageUp(S& scene) const {
    static constexpr ArrowChange<S> kChanges[] = {
        {0, &S::thumbUpArrow, kDimmed},
        {kPageCount - 2, &S::thumbDownArrow, kBright},
    };
    --scene.thumbPage;
    if (scene.thumbPage < 0 || scene.thumbPage > kPageCount - 2) {
        scene.thumbPage = 0;
        return;
    }
    for (const ArrowChange<S>& change : kChanges) {
        if (change.page == scene.thumbPage) (scene.*change.arrow)->setOpacity(change.opacity);
    }
    showPage(scene, scene.thumbPage);
}

}  // namespace kit
