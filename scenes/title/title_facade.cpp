// What the title screen lets a visitor touch: its four buttons. Its state has nothing to range.
#include "scenes/title/title_facade.h"

#include "scenes/title/hello_world.h"

namespace {

class TitleFacade final : public SceneFacade {
  public:
    const char* name() const override { return "HelloWorld"; }

    bool isShownBy(const engine::Layer& layer) const override {
        return dynamic_cast<const HelloWorld*>(&layer) != nullptr;
    }

    void controls(engine::Layer& layer, std::vector<SceneControl>& out) const override {
        auto& t = static_cast<HelloWorld&>(layer);
        for (engine::Node* node : {t.playButton, t.moreButton, t.rateButton, t.soundButton}) {
            out.push_back({node, ControlKind::Plain});
        }
    }

    std::span<const ItemBurst> itemBursts() const override { return {}; }

    void check(engine::Layer&, StateCheck&) const override {}
};

}  // namespace

const SceneFacade& titleFacade() {
    static const TitleFacade facade;
    return facade;
}
