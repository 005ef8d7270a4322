// What the dress-up scene lets a visitor touch and the values its state may hold, from its tables.
#include "scenes/dressup/dressup_facade.h"

#include <algorithm>

#include "engine/scene/slider.h"
#include "scenes/dressup/dressup_tables.h"
#include "scenes/kit/facade_tables.h"

using namespace dressup;

namespace {

// Each category's burst file once, with the number of bursts one item makes (the horn's two).
std::vector<ItemBurst> burstsOfTheFeedback() {
    // Categories that share a particle file give one entry, and the first of them in table order
    // sets its count: if two name the same file with counts 2 and 1, the entry keeps 2 and the
    // later 1 is dropped.
    std::vector<ItemBurst> bursts;
    for (const DressupCategory& category : kDressupCategories) {
        const DressupFeedback& feedback = category.feedback;
        const auto known = std::find_if(bursts.begin(), bursts.end(), [&](const ItemBurst& b) {
            return b.file == feedback.particles;
        });
        if (known == bursts.end()) bursts.push_back({feedback.particles, feedback.burstCount});
    }
    return bursts;
}

class DressupFacade final : public SceneFacade {
  public:
    const char* name() const override { return "Ozi_DressUp"; }

    bool isShownBy(const engine::Layer& layer) const override {
        // The pointer form of the cast yields null for another kind of layer instead of throwing.
        // `controls` and `check` downcast with no test of their own, so they may only be given a
        // layer for which this returned true.
        return dynamic_cast<const Ozi_DressUp*>(&layer) != nullptr;
    }

    // Done ends the dressing, camera and share each cost a photo: a visitor should press them
    // seldom.
    void controls(engine::Layer& layer, std::vector<SceneControl>& out) const override {
        auto& d = static_cast<Ozi_DressUp&>(layer);
        for (engine::Node* node : {d.toolNextButton, d.toolPrevButton, d.thumbUpArrow,
                                   d.thumbDownArrow, d.bgChangeButton}) {
            // Nodes are listed as the scene holds them, with no test here for null or for being
            // hidden.
            out.push_back({node, ControlKind::Plain});
        }
        out.push_back({d.doneButton, ControlKind::EndsDressing});
        out.push_back({d.cameraButton, ControlKind::TakesPhoto});
        out.push_back({d.shareButton, ControlKind::TakesPhoto});
        for (const CategoryNodes& category : d.categories) {
            out.push_back({category.button, ControlKind::Plain});
            // Thumbs are numbered from 1, so the loop includes `kItemsPerCategory` itself and
            // leaves slot 0 out.
            for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
                out.push_back({category.thumbs[n], ControlKind::Plain});
            }
        }
    }

    std::span<const ItemBurst> itemBursts() const override {
        // Static because the returned span only points into the vector: a local one would leave it
        // dangling.
        static const std::vector<ItemBurst> bursts = burstsOfTheFeedback();
        return bursts;
    }

    void check(engine::Layer& layer, StateCheck& c) const override {
        static const std::vector<int> codes = kit::openCodes<DressupCategory>(kDressupCategories);
        auto& d = static_cast<Ozi_DressUp&>(layer);
        // Pages count from 0, hence the minus one; the showcase backgrounds below count from 1, so
        // their upper bound is the count itself.
        c.range("thumbPage", d.thumbPage, 0, kit::kPageCount - 1);
        c.oneOf("openCategory", d.openCategory, codes);
        c.range("sliderPart", d.sliderPart, 0,
                kit::lastSliderPart<DressupCategory>(kDressupCategories));
        c.range("showcaseBgIndex", d.showcaseBgIndex, 1, kShowcaseBackgrounds);
        c.slider("hueSlider", d.hueSlider);
    }
};

}  // namespace

const SceneFacade& dressupFacade() {
    // Built on the first call and shared by all later ones; callers must not delete it.
    static const DressupFacade facade;
    return facade;
}
