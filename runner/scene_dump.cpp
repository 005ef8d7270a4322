// Writing the scene graph out as JSON, the way the scenes lay it out: in the reference frame.
#include "runner/scene_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "runner/json.h"
#include "sprites/sprite_with_hue.h"

namespace runner {

namespace {

constexpr float kReferenceWidth = 768;
constexpr float kReferenceHeight = 1024;

void dumpNode(JsonWriter& json, engine::Node& node, float refScaleX, float refScaleY) {
    json.beginObject();
    json.key("name").value(node.name());
    json.key("type").value(className(node));
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node))
        json.key("texture").value(sprite->file());
    engine::Vec2 p = node.position();
    json.key("position").beginArray(true).value(p.x / refScaleX).value(p.y / refScaleY).endArray();
    json.key("scale").beginArray(true).value(node.scaleX()).value(node.scaleY()).endArray();
    json.key("rotation").value(node.rotation());
    json.key("visible").value(node.isVisible());
    json.key("opacity").value(static_cast<int>(node.opacity()));
    json.key("z").value(node.zOrder());
    if (auto* hue = dynamic_cast<SpriteWithHue*>(&node)) json.key("hue").value(hue->getHue());
    engine::Rect box = node.boundsInParent();
    json.key("box")
        .beginArray(true)
        .value(box.origin.x / refScaleX)
        .value(box.origin.y / refScaleY)
        .value(box.size.width / refScaleX)
        .value(box.size.height / refScaleY)
        .endArray();
    json.key("actions").value(static_cast<std::int64_t>(node.runningActionCount()));
    json.key("children").beginArray();
    for (const engine::RefPtr<engine::Node>& child : node.children())
        dumpNode(json, *child, refScaleX, refScaleY);
    json.endArray();
    json.endObject();
}

}  // namespace

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    constexpr std::string_view prefix = "engine::";
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
    return name;
}

std::string dumpScene(engine::Node& root, engine::Size visibleSize) {
    // A scene without a visible size yet is dumped as it stands rather than divided by zero.
    float refScaleX = visibleSize.width > 0 ? visibleSize.width / kReferenceWidth : 1.0f;
    float refScaleY = visibleSize.height > 0 ? visibleSize.height / kReferenceHeight : 1.0f;
    JsonWriter json(true);
    dumpNode(json, root, refScaleX, refScaleY);
    std::string text = json.text();
    text += '\n';
    return text;
}

}  // namespace runner
