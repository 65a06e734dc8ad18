// SidesTest: the restaurant as the scene builds it, with the kitchen's sides, entries, pass, sink
// and trash reached through the registry, and a small stand-in for the stations of each side (one
// base station and one topping station the manager switches), so the sides can be judged without
// the cooking side's content.
#pragma once

#include <functional>

#include "engine/render/camera.h"
#include "frame/pool.h"
#include "kitchen/final_food.h"
#include "kitchen/final_food_plate_entry.h"
#include "kitchen/final_plate_ready_ui.h"
#include "kitchen/final_plate_removing_ui.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/oven_bell.h"
#include "kitchen/oven_cook_entry.h"
#include "kitchen/oven_manager.h"
#include "kitchen/oven_preparetion_entry.h"
#include "kitchen/raw_food_entry.h"
#include "kitchen/sink_entry.h"
#include "kitchen/take_final_food_plate.h"
#include "kitchen/trash_entry.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "scene/restaurant_fixture.h"
#include "scene/restaurant_layout.h"

namespace kitchen_test {

using namespace restaurant_test;

// The box in the player's hand as the kitchen sees it.
class HandBox : public RawFoodBox {
  public:
    bool IsBoxEmpty() const override { return false; }
    bool CoverIsOpen() const override { return true; }
    bool IsRawFood() const override { return false; }
    const OrderItemData* Data() const override { return nullptr; }
    void CloseLastItem() override {}
    void LastItemSend() override {}
    void FindItem() override {}
};

class SidesTest : public RestaurantTest {
  protected:
    void TearDown() override {
        KitchenRawFoodEntry::boxInHand = nullptr;
        RestaurantTest::TearDown();
    }
    // A box in the player's hand (false: none).
    void HoldABox(bool holding) {
        KitchenRawFoodEntry::boxInHand =
            holding ? std::function<RawFoodBox*()>([this] { return &box; }) : std::function<RawFoodBox*()>();
    }
    // A finished plate of the scene's spaghetti pool, handed to the tray (it lands 1 s later).
    GameObject* PlateOnTheTray() {
        GameObject* plate = kitchen->spagettiPool->SpawnAndGetObject({});
        plate->GetComponent<TakeFinalFoodPlate>()->MakeThisUnInteractable();
        tray->OpenTray();
        tray->TakePlateToTray(*plate);
        return plate;
    }

    void SetUp() override {
        RestaurantTest::SetUp();
        Launch();
        kitchen = scene->kitchenComponents.Get();
        ASSERT_NE(kitchen, nullptr);
        manager = kitchen->ovenManager.Get();
        cook = kitchen->ovenCookEntry.Get();
        prep = kitchen->ovenPreparetionEntry.Get();
        pass = kitchen->orderingTablePlateArea.Get();
        ASSERT_TRUE(manager && cook && prep && pass) << "the scene has the kitchen's sides and the pass";
        tray = playerComponents->tray.Get();
        ASSERT_NE(tray, nullptr) << "the scene has the player's tray";
        ready = uiComponents->finalPlateReadyUI.Get();
        removing = uiComponents->finalPlateRemovingUI.Get();
        ASSERT_TRUE(ready && removing) << "the scene has the plate panels";
        {
            CreationBatch batch;
            base = CreateObject("BaseStation");
            topping = CreateObject("ToppingStation");
            rawFood = CreateObject("RawFoodStation");
        }
        manager->cookedFoodInteractables.emplace_back(base);
        manager->sauceInteractables.emplace_back(topping);
        manager->foodCookingInteractables.emplace_back(rawFood);
        manager->PlayerIsOutOven();
        Frames(1);
    }

    // Stands in the kitchen in front of an entry, looking at it.
    void FaceEntry(KitchenSideEntry& entry) {
        Teleport(layout::kKitchenPoint, 0.0f);
        Face(entry.GetTransform().Position() + Vector3{0.0f, 0.4f, 0.0f});
    }
    // Walks to an entry, looks at it and presses the interact button.
    void EnterBy(KitchenSideEntry& entry) {
        FaceEntry(entry);
        Frames(2);
        Press();
        Release();
    }
    bool Shown(const engine::Ref<GameObject>& object) const { return object && object->ActiveSelf(); }
    bool Shown(Button* button) const { return button && button->GetGameObject().ActiveSelf(); }
    bool CameraOn(const KitchenSideEntry& entry) const { return Shown(entry.camera); }

    KitchenComponents* kitchen = nullptr;
    OvenManager* manager = nullptr;
    OvenCookEntry* cook = nullptr;
    OvenPreparetionEntry* prep = nullptr;
    OrderingTablePlateArea* pass = nullptr;
    TrayManager* tray = nullptr;
    HandBox box;
    FinalPlateReadyUI* ready = nullptr;
    FinalPlateRemovingUI* removing = nullptr;
    GameObject* base = nullptr;
    GameObject* topping = nullptr;
    GameObject* rawFood = nullptr;
};

}  // namespace kitchen_test
