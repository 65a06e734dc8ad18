// The inventory in the restaurant as the scene builds it: the place button hands a table to the
// placer and a cancelled placement keeps the slot's count; a placed table taken back with the hold
// joins the slot of its kind and leaves the table list at once, its object after the fly-in.
#include <gtest/gtest.h>

#include <string>

#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "economy/energy_manager.h"
#include "engine/storage/files.h"
#include "furnishing/inventory_button.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/inventory_manager.h"
#include "furnishing/object_placer.h"
#include "furnishing/take_inventory_furnitures.h"
#include "furnishing/taking_furniture_to_inventory_ui.h"
#include "scene/restaurant_fixture.h"
#include "scene/restaurant_layout.h"

namespace inventory_scene_test {
using namespace restaurant_test;
namespace {

// Runs the same inventory inside the complete restaurant instead of the hand-built fixture. The
// pointers are taken from the launched scene and belong to it.
class InventoryInTheRestaurant : public RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        Launch();
        inventory = scene->inventoryManager.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(inventory, nullptr) << "the scene registers its inventory";
        ASSERT_NE(inventory->itemDatas.Get(), nullptr);
        table = inventory->itemDatas->Find("Table2ItemData");
        ASSERT_NE(table, nullptr) << "the furniture's kinds are known to the inventory";
        placer = scene->objectPlacer.Get();
        ASSERT_NE(placer, nullptr);
    }
    // The index may be used only after a successful lookup; a kind without a slot counts as 0.
    int Count() const {
        int index = -1;
        return inventory->ItemAlreadyInWithIndex(*table, index)
                   ? inventory->inventoryUIsFilled[index]->quantity
                   : 0;
    }

    InventoryManager* inventory = nullptr;
    const InventoryItemData* table = nullptr;
    ObjectPlacer* placer = nullptr;
};

TEST_F(InventoryInTheRestaurant, ACancelledPlacementKeepsTheSlotsCount) {
    // Two tables, so that one wrongly taken would show as a count of 1.
    inventory->AddingItemWithUI(nullptr, *table);
    inventory->AddingItemWithUI(nullptr, *table);
    Run(2.0f);
    // Read after the adding has settled, so any difference at the end comes from the placement.
    const std::string file = *ReadTextFile(inventory->saveFilePath);
    inventory->inventoryButton->Open();
    Frames(1);
    ASSERT_TRUE(driver->Click(*inventory->inventoryUIsFilled[0]->button));
    ASSERT_TRUE(driver->Click(*inventory->placeButton));
    EXPECT_TRUE(placer->IsPlacing()) << "the place button hands a copy to the placer";
    EXPECT_FALSE(inventory->inventoryButton->IsOpen()) << "and closes the inventory";
    // A Ref and not a raw pointer, because the copy is about to be destroyed and IsSet has to
    // report that.
    engine::Ref<GameObject> copy = placer->currentObject;
    EXPECT_EQ(Count(), 2) << "nothing is taken before the piece is put down";

    placer->Return();
    // Removal is checked after a frame has passed, not straight after Return.
    Frames(1);
    EXPECT_FALSE(placer->IsPlacing());
    EXPECT_FALSE(copy.IsSet()) << "the cancelled copy is gone";
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(*ReadTextFile(inventory->saveFilePath), file);
}

TEST_F(InventoryInTheRestaurant, APlacedTableTakenBackJoinsItsKindAndLeavesTheTableListAtOnce) {
    // Gives the kind a slot beforehand, so the table taken back has to join it and make 2.
    inventory->AddingItemWithUI(nullptr, *table);
    Run(2.0f);
    const Vector3 spot = game::layout::kDiningPoint;
    GameObject* piece = Instantiate(table->associatedTemplate, spot, Quaternion::Identity());
    Frames(1);
    Table* placed = piece->GetComponent<Table>();
    ASSERT_NE(placed, nullptr);
    // No placer is involved here, so the test does its part by hand: it reports the piece as
    // placed and moves it to the layer on which the look ray finds stations.
    placed->Placed();
    piece->SetLayer(kStationLayer);
    // Counted after Placed, so the new table is included and its removal must show as one fewer.
    const size_t tables = scene->restaurantManager->TableCount();
    Face(spot + Vector3{0.0f, 0.76f, 0.0f});
    Frames(2);
    auto* station = piece->GetComponent<TakeInventoryFurnitures>();
    ASSERT_TRUE(station->IsFramed()) << "the look ray frames the placed table";
    const int energy = gameRegistry->energyManager->energy;

    Press();
    // The extra 0.1 seconds carries the hold past its threshold despite frame rounding.
    Run(TakeInventoryFurnitures::kHoldSeconds + 0.1f);
    Release();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(gameRegistry->energyManager->energy, energy - 1);
    EXPECT_EQ(scene->restaurantManager->TableCount(), tables - 1) << "no customer is seated there meanwhile";
    // The raw pointer is still good here because the object waits for its icon; the Ref is what
    // can be asked once it is gone.
    engine::Ref<GameObject> flying = piece;
    EXPECT_TRUE(flying.IsSet()) << "the object flies in first";
    Run(2.0f);
    EXPECT_FALSE(flying.IsSet()) << "and goes when its icon lands";
}

}  // namespace
}  // namespace inventory_scene_test
