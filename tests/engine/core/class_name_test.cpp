// The names the event log and the scene dump give classes: as code writes them, the engine's own
// without their namespace.
#include "engine/core/class_name.h"

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"

struct GameLayer {
    virtual ~GameLayer() = default;
};
struct GameLayerKind : GameLayer {};

namespace kit {
struct Panel {};
}  // namespace kit

namespace {

TEST(ClassName, TheEnginesOwnClassesLoseTheirNamespaceAndOthersKeepTheirs) {
    EXPECT_EQ(engine::className(typeid(engine::Sprite)), "Sprite");
    EXPECT_EQ(engine::className(typeid(GameLayer)), "GameLayer");
    EXPECT_EQ(engine::className(typeid(kit::Panel)), "kit::Panel");
}

TEST(ClassName, AnObjectSeenThroughItsBaseIsNamedByWhatItIs) {
    GameLayerKind kind;
    const GameLayer& base = kind;
    EXPECT_EQ(engine::className(typeid(base)), "GameLayerKind");
}

}  // namespace
