// What the title screen lets a visitor touch: its four buttons. Its state has nothing to range.
#include "scenes/title/title_surface.h"

#include "scenes/title/hello_world.h"

namespace {

class TitleSurface final : public SceneSurface {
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

const SceneSurface& titleSurface() {
    static const TitleSurface surface;
    return surface;
}
