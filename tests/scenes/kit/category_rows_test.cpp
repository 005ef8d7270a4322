// A dressing category is one row: the kit builds its button, thumbnails and part from the row, the
// part where the scene's layering puts it, and the panel and the slider find it by walking them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/picture_names.h"
#include "engine/core/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/slider.h"
#include "engine/scene/sprite.h"
#include "scenes/kit/category_nodes.h"
#include "scenes/kit/sprite_rows.h"
#include "scenes/kit/thumb_panel.h"
#include "sprites/sprite_with_hue.h"
#include "tests/support/game_harness.h"

namespace {

// The least a scene's category row holds for the kit.
struct Row {
    int code;
    int sliderPart;
    kit::ButtonLook button;
    const char* thumbName;
    const char* thumbPattern;
    kit::PartLook part;
    const char* itemPattern;
};

// Three categories, the third added by its row alone; the pictures are the game's own.
constexpr Row kRows[] = {
    {1,
     1,
     {"capButton", "ozi_hair_btn.png", {100, 60}},
     "capThumbs",
     "ozi_hair_thumb_%d.png",
     {"capSprite", "ozi_dressup_hair_2.png", {400, 500}, 4, kit::kShown, kit::kHuePart},
     "ozi_dressup_hair_%d.png"},
    {2,
     0,
     {"beltButton", "ozi_necklace_btn.png", {250, 60}},
     "beltThumbs",
     "ozi_necklace_thumb_%d.png",
     {"beltSprite", "ozi_dressup_necklace_1.png", {410, 520}, 6, kit::kHidden, kit::kPlainPart},
     "ozi_dressup_necklace_%d.png"},
    {5,
     2,
     {"bootButton", "ozi_shoes_btn.png", {-134, 60}},
     "bootThumbs",
     "ozi_shoes_thumb_%d.png",
     {"bootSprite", "ozi_dressup_shoes_3.png", {420, 540}, 4, kit::kHidden, kit::kHuePart},
     "ozi_dressup_shoes_%d.png"},
};

// A dressing scene with nothing but the categories of kRows and two sprites of its own around
// their parts.
class RowScene : public kit::DressingLayer {
  public:
    kit::CategoryNodes<Row> categories[std::size(kRows)];
    int thumbPage = 0;
    int openCategory = 0;
    engine::Sprite* sideDeskSprite = nullptr;
    engine::Sprite* thumbUpArrow = nullptr;
    engine::Sprite* thumbDownArrow = nullptr;
    engine::Slider* hueSlider = nullptr;
    engine::Sprite* back = nullptr;
    engine::Sprite* front = nullptr;

    void valueChanged(engine::Slider* /*sender*/) {}
    void HomeMethod(engine::Ref* /*sender*/) {}

    bool init() override;
};

using SceneRow = kit::SpriteRow<RowScene>;

// The boots under the scene's own front, the cap over it, the belt on a z-order of its own.
constexpr SceneRow kLayering[] = {
    {&RowScene::back, nullptr, "back", "ozi_dressup_bg.png", {384, 512}, 4},
    SceneRow::partOf(2),
    {&RowScene::front, nullptr, "front", "Ozi_Char_1.png", {384, 512}, 4},
    SceneRow::partOf(0),
    SceneRow::partOf(1),
};
constexpr int kBuildOrder[] = {2, 0, 1};
constexpr kit::ThumbPanel<RowScene> kPanel{kBuildOrder, {}};

bool RowScene::init() {
    if (!Layer::init()) return false;
    kit::bindRows(categories, kRows);
    readVisibleSize();
    for (const SceneRow& row : kLayering) {
        if (!kit::placeSprite(*this, row)) return false;
    }
    return kit::placeButtons(*this, kBuildOrder) && kPanel.build(*this);
}

class CategoryRows : public ::testing::Test {
  protected:
    void SetUp() override {
        gametest::HarnessOptions wide;
        wide.screenWidth = 1366;
        game = std::make_unique<gametest::GameHarness>(wide);
        ASSERT_TRUE(game->launch());
        scene = engine::makeAutoreleased<RowScene>();
        ASSERT_NE(scene, nullptr);
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(scene, 0);
        engine::SceneManager::instance().replaceScene(holder, 0);
        game->frames(1);
    }

    std::vector<std::string> namesAtZ(int z) const {
        std::vector<std::string> names;
        for (const auto& child : scene->children()) {
            if (child->zOrder() == z) names.push_back(child->name());
        }
        return names;
    }
    engine::Vec2 reference(const engine::Node* node) const {
        return {node->position().x / scene->refScaleX, node->position().y / scene->refScaleY};
    }

    std::unique_ptr<gametest::GameHarness> game;
    RowScene* scene = nullptr;
};

TEST_F(CategoryRows, EveryRowGetsItsButtonThumbnailsAndPartFromTheRowAlone) {
    for (const kit::CategoryNodes<Row>& category : scene->categories) {
        const Row& row = *category.row;
        SCOPED_TRACE(row.button.name);
        ASSERT_NE(category.button, nullptr);
        EXPECT_EQ(category.button->name(), row.button.name);
        EXPECT_EQ(category.button->file(), row.button.picture);
        EXPECT_EQ(reference(category.button), row.button.place);
        EXPECT_EQ(category.button->zOrder(), kit::kCategoryButtonZ);

        ASSERT_NE(category.part, nullptr);
        EXPECT_EQ(category.part->name(), row.part.name);
        EXPECT_EQ(category.part->file(), row.part.picture);
        EXPECT_EQ(reference(category.part), row.part.place);
        EXPECT_EQ(category.part->zOrder(), row.part.z);
        EXPECT_EQ(category.part->isVisible(), row.part.shown);
        EXPECT_FLOAT_EQ(category.part->scaleX(), scene->refScaleX);
        // The hue sprite is the part itself, and only a hue part has one.
        EXPECT_EQ(category.hue, row.part.hue ? category.part : nullptr);
        EXPECT_EQ(dynamic_cast<SpriteWithHue*>(category.part) != nullptr, row.part.hue);

        EXPECT_EQ(category.thumbs[0], nullptr);
        for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
            ASSERT_NE(category.thumbs[n], nullptr);
            EXPECT_EQ(category.thumbs[n]->name(),
                      std::string(row.thumbName) + "[" + std::to_string(n) + "]");
            EXPECT_EQ(category.thumbs[n]->file(), numberedPicture(row.thumbPattern, n));
            EXPECT_EQ(reference(category.thumbs[n]), kit::kParkedThumb);
        }
    }
}

// Among equal z-orders the later is drawn on top: the parts go where the layering names them, the
// buttons and the thumbnails in the scene's build order.
TEST_F(CategoryRows, PartsStandInTheLayeringAndButtonsInTheBuildOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(namesAtZ(4), (Names{"back", "bootSprite", "front", "capSprite"}));
    EXPECT_EQ(namesAtZ(6), (Names{"beltSprite"}));
    const Names z10 = namesAtZ(kit::kThumbZ);
    ASSERT_GE(z10.size(), 6u);
    EXPECT_EQ(Names(z10.begin(), z10.begin() + 6),
              (Names{"bootButton", "capButton", "beltButton", "bootThumbs[1]", "capThumbs[1]",
                     "beltThumbs[1]"}));
}

TEST_F(CategoryRows, ThePanelAndTheSliderFindTheirCategoryByItsRow) {
    scene->openCategory = 5;
    kPanel.showPage(*scene, 1);
    const kit::CategoryNodes<Row>& boots = scene->categories[2];
    for (int slot = 0; slot < kit::kThumbsPerPage; ++slot) {
        EXPECT_EQ(reference(boots.thumbs[4 + slot]), kit::kThumbSlots[slot]);
    }
    int away = 0;
    for (const kit::CategoryNodes<Row>& category : scene->categories) {
        for (int n = 1; n <= kit::kItemsPerCategory; ++n) {
            if (!(reference(category.thumbs[n]) == kit::kParkedThumb)) ++away;
        }
    }
    EXPECT_EQ(away, kit::kThumbsPerPage);

    // Slider parts 1 and 2 are the cap's and the boots'; 0 and a part no row has, nobody's.
    const std::map<int, const kit::CategoryNodes<Row>*> tinted = {
        {0, nullptr}, {1, &scene->categories[0]}, {2, &boots}, {3, nullptr}};
    for (const auto& [part, expected] : tinted) {
        EXPECT_EQ(kit::tintedBy(scene->categories, part), expected) << "slider part " << part;
    }
}

}  // namespace
