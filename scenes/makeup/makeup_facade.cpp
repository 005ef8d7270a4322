// What the make-up scene lets a visitor touch and the values its state may hold, from its tables.
#include "scenes/makeup/makeup_facade.h"

#include "engine/scene/slider.h"
#include "scenes/kit/facade_tables.h"
#include "scenes/makeup/makeup_tables.h"

using namespace makeup;

namespace {

// Only the stars an applied item sends to the face.
constexpr ItemBurst kBursts[] = {{kItemParticles, 1}};

// Reads only the scene's public nodes and state, and holds no data of its own.
class MakeupFacade final : public SceneFacade {
  public:
    const char* name() const override { return "Ozi_MakeUp"; }

    // Call this first: controls() and check() cast statically and rely on the layer being this
    // scene.
    bool isShownBy(const engine::Layer& layer) const override {
        return dynamic_cast<const Ozi_MakeUp*>(&layer) != nullptr;
    }

    // Appends to out without clearing it. Parked nodes are listed too, as position alone decides
    // whether a touch can reach them.
    void controls(engine::Layer& layer, std::vector<SceneControl>& out) const override {
        auto& m = static_cast<Ozi_MakeUp&>(layer);
        for (engine::Node* node : {m.phaseNextButton, m.phasePrevButton, m.thumbUpArrow,
                                   m.thumbDownArrow, m.nextSceneButton}) {
            out.push_back({node, ControlKind::Plain});
        }
        for (const CategoryNodes& category : m.categories) {
            out.push_back({category.button, ControlKind::Plain});
            // Item numbers start at 1, so thumbs[0] is passed over.
            for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
                out.push_back({category.thumbs[n], ControlKind::Plain});
            }
        }
    }

    std::span<const ItemBurst> itemBursts() const override { return kBursts; }

    void check(engine::Layer& layer, StateCheck& c) const override {
        static const std::vector<int> codes = kit::openCodes<MakeupCategory>(kMakeupCategories);
        auto& m = static_cast<Ozi_MakeUp&>(layer);
        c.range("thumbPage", m.thumbPage, 0, kit::kPageCount - 1);
        // A list and not a range, because the codes 2, 3, 4 and 6 leave a gap: a range would let 5
        // through.
        c.oneOf("openCategory", m.openCategory, codes);
        // carouselForward() and carouselBack() step outside this range for a moment but pull phase
        // back before they return.
        c.range("phase", m.phase, 0, kLastPhase);
        c.range("sliderPart", m.sliderPart, 0,
                kit::lastSliderPart<MakeupCategory>(kMakeupCategories));
        c.range("eyesClosed", m.eyesClosed, 0, 1);
        for (const CategoryNodes& category : m.categories) {
            c.range(category.row->doneName, category.done, 0, 1);
        }
        c.slider("hueSlider", m.hueSlider);
    }
};

}  // namespace

// Built on the first call and shared afterwards; the caller does not own it.
const SceneFacade& makeupFacade() {
    static const MakeupFacade facade;
    return facade;
}
