// Writing the scene graph out as JSON, the way the scenes lay it out: in the reference frame.
#include "runner/scene_dump.h"

#include <typeinfo>

#include "app/reference_frame.h"
#include "engine/core/class_name.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "runner/json.h"
#include "sprites/sprite_with_hue.h"

namespace runner {

namespace {

Json dumpNode(engine::Node& node, float refScaleX, float refScaleY) {
    Json json;
    json["name"] = node.name();
    json["type"] = engine::className(typeid(node));
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) json["texture"] = sprite->file();
    engine::Vec2 p = node.position();
    json["position"] = {p.x / refScaleX, p.y / refScaleY};
    json["scale"] = {node.scaleX(), node.scaleY()};
    json["rotation"] = node.rotation();
    json["visible"] = node.isVisible();
    json["opacity"] = static_cast<int>(node.opacity());
    json["z"] = node.zOrder();
    if (auto* hue = dynamic_cast<SpriteWithHue*>(&node)) json["hue"] = hue->getHue();
    engine::Rect box = node.boundsInParent();
    json["box"] = {box.origin.x / refScaleX, box.origin.y / refScaleY, box.size.width / refScaleX,
                   box.size.height / refScaleY};
    json["actions"] = node.runningActionCount();
    Json& children = json["children"] = Json::array();
    for (const engine::RefPtr<engine::Node>& child : node.children())
        children.push_back(dumpNode(*child, refScaleX, refScaleY));
    return json;
}

}  // namespace

std::string dumpScene(engine::Node& root, engine::Size visibleSize) {
    // A scene without a visible size yet is dumped as it stands rather than divided by zero.
    float refScaleX = visibleSize.width > 0 ? visibleSize.width / kReferenceFrame.width : 1.0f;
    float refScaleY = visibleSize.height > 0 ? visibleSize.height / kReferenceFrame.height : 1.0f;
    return writeJson(dumpNode(root, refScaleX, refScaleY), JsonLayout::Indented) + "\n";
}

}  // namespace runner
