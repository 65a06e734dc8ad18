// Screenshots of the inventory in the real game at three screen shapes: the panel open with two
// kinds of furniture, and the place/sell popup of a tapped slot. Written to screens/; each shape
// checks that the card, its slots and the popup lie wholly on the screen.
#include <string>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/registries.h"
#include "furnishing/inventory_button.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/inventory_manager.h"
#include "windowed_game.h"

namespace app_test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"1280x720", 1280, 720}, {"1024x768", 1024, 768}, {"720x1280", 720, 1280}};

class InventoryScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("inventory_screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
        manager = game::FromScene(&game::SceneRegistry::inventoryManager);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->itemDatas.Get(), nullptr);
        // Two kinds whatever the furniture catalogue holds: a table twice, a curtain once.
        const game::InventoryItemData* table = manager->itemDatas->Find("Table1ItemData");
        const game::InventoryItemData* curtain = manager->itemDatas->Find("CurtainGoldItemData");
        if (!table) table = &manager->itemDatas->Register("ShotTable", Kind("table", 3));
        if (!curtain) curtain = &manager->itemDatas->Register("ShotCurtain", Kind("curtain", 1));
        manager->AddingItemWithUI(nullptr, *table);
        manager->AddingItemWithUI(nullptr, *table);
        manager->AddingItemWithUI(nullptr, *curtain);
        game->Run("advance 2");  // the fly-ins land
    }
    static game::InventoryItemData Kind(const char* icon, uint8_t stars) {
        game::InventoryItemData kind;
        kind.itemImage = icon;
        kind.plusStarWhenPlaced = stars;
        kind.associatedTemplate = {
            "ShotPiece", [](engine::Transform* parent) { return engine::CreateObject("ShotPiece", parent); }};
        return kind;
    }
    // Whether the widget's rectangle lies wholly on the screen canvas now.
    static void ExpectOnScreen(const engine::GameObject* object, const std::string& what, const char* shape) {
        ASSERT_NE(object, nullptr) << what;
        const auto* rect = object->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << what;
        const engine::UIRect r = rect->Rect();
        const engine::Vector2 canvas = engine::Canvas::ScreenCanvasSize();
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= canvas.x + 0.5f &&
                    r.y + r.height <= canvas.y + 0.5f)
            << what << " leaves the " << shape << " screen: " << r.x << ", " << r.y << " .. " << r.x + r.width
            << ", " << r.y + r.height;
    }

    game::InventoryManager* manager = nullptr;
};

TEST_F(InventoryScreenshots, ThePanelWithTwoKindsAndThePlaceSellPopupFitEveryShape) {
    game->Run("click InventoryButton.button");
    game->Run("advance 0.3");
    ASSERT_TRUE(game->Snapshot().Find("inventory")->Find("open")->AsBool());
    for (const Shape& shape : kShapes) {
        engine::Screen::SetSize(shape.width, shape.height);
        game->Run("frames 2");
        Take(std::string("inventory_open_") + shape.name);
        const engine::Transform* card = manager->inventoryButton->inventory->GetTransform().GetChild(0);
        ExpectOnScreen(card ? &card->GetGameObject() : nullptr, "the card", shape.name);
        const engine::Transform& grid = manager->slotParent->GetTransform();
        for (size_t i = 0; i < 8; ++i) {
            const engine::Transform* slot = grid.GetChild(i);
            ExpectOnScreen(slot ? &slot->GetGameObject() : nullptr, "slot " + std::to_string(i), shape.name);
        }

        game->Run("click InventorySlot#0");
        game->Run("frames 2");
        ASSERT_TRUE(manager->placeSellUI->ActiveSelf()) << "the tapped table's popup";
        Take(std::string("inventory_place_sell_") + shape.name);
        ExpectOnScreen(manager->placeSellUI.Get(), "the popup", shape.name);
        game->Run("click InventorySlot#7");  // a free slot closes it
        EXPECT_FALSE(manager->placeSellUI->ActiveSelf());
    }
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace app_test
