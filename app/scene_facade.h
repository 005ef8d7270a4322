// What a scene offers whoever plays with it from outside (the monkey): the controls a finger may
// aim at, the rewards that tell an applied item, and the values its state may hold, all read from
// the scene's own tables. The scenes implement it; the program reaches it without a scene header.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace engine {
class Layer;
class Node;
class Slider;
}  // namespace engine

// How much a control is worth a touch.
enum class ControlKind {
    Plain,         // the scene's own buttons, arrows and thumbnails
    EndsDressing,  // done: the rest of the visit is the showcase
    TakesPhoto,    // camera, share: a whole extra drawing and a PNG each
};

struct SceneControl {
    engine::Node* node;
    ControlKind kind;
};

// A reward burst (a particle file) that only an applied item makes, and how many one item makes.
struct ItemBurst {
    std::string_view file;
    int perItem;
};

// Told each value a scene's state holds and what it may be; the first that is not is the one to
// report.
class StateCheck {
  public:
    virtual void range(const char* what, long long value, long long low, long long high) = 0;
    virtual void oneOf(const char* what, long long value, std::span<const int> allowed) = 0;
    virtual void finite(const char* what, float value) = 0;
    virtual void slider(const char* what, const engine::Slider* slider) = 0;

  protected:
    ~StateCheck() = default;
};

// One scene of the game as a visitor sees it: its facade, kept apart from the GL drawing surface.
class SceneFacade {
  public:
    virtual const char* name() const = 0;  // the class of its layer, as the event log names it
    virtual bool isShownBy(const engine::Layer& layer) const = 0;
    // Its controls on a layer of this scene; other nodes are scenery.
    virtual void controls(engine::Layer& layer, std::vector<SceneControl>& out) const = 0;
    virtual std::span<const ItemBurst> itemBursts() const = 0;
    virtual void check(engine::Layer& layer, StateCheck& check) const = 0;

  protected:
    ~SceneFacade() = default;
};

// Every scene of the game, the title first. Defined with the scenes.
std::span<const SceneFacade* const> gameSceneFacades();
// The values the cross-scene globals may hold. Defined with the scenes, which write them.
void checkSharedState(StateCheck& check);
