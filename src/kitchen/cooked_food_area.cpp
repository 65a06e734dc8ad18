/*
 * Keeps the count of cooked items and shows or hides slot objects to match. The count is also the
 * index of the first hidden slot, so adding shows a slot before raising the count, and removing
 * lowers the count before hiding one. Items in flight only shift where the next one lands: the
 * methods here read `incoming` but do not change it.
 */
#include "kitchen/cooked_food_area.h"

#include <algorithm>

#include "engine/core/log.h"
#include "frame/registries.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/oven_manager.h"

namespace game {

void CookedFoodArea::OnCreate() {
    // The count is a uint8_t, so the limit stops at 255: 300 slots would still give 255.
    cookedFoodLimit = static_cast<uint8_t>(std::min<size_t>(cookedFoods.size(), 255));
    currentCookedFoodCount = std::min(currentCookedFoodCount, cookedFoodLimit);
    for (size_t i = 0; i < cookedFoods.size(); ++i) ShowSlot(static_cast<int>(i), i < currentCookedFoodCount);
}

void CookedFoodArea::ShowSlot(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(cookedFoods.size())) return;
    if (engine::GameObject* slot = cookedFoods[static_cast<size_t>(index)].Get()) slot->SetActive(shown);
}

engine::GameObject* CookedFoodArea::NextFoodPoint() const {
    // With 2 items shown and 1 in flight this gives slot 3, as slot 2 is already promised.
    const size_t index = size_t{currentCookedFoodCount} + incoming;
    return index < cookedFoods.size() ? cookedFoods[index].Get() : nullptr;
}

engine::GameObject* CookedFoodArea::LastFoodPoint() const {
    if (currentCookedFoodCount == 0 || currentCookedFoodCount > cookedFoods.size()) return nullptr;
    return cookedFoods[currentCookedFoodCount - 1u].Get();
}

void CookedFoodArea::OpenNewAddedCookedFood() {
    ShowSlot(currentCookedFoodCount, true);
}

void CookedFoodArea::CloseCookedFood() {
    ShowSlot(currentCookedFoodCount, false);
}

void CookedFoodArea::IncreaseCookedFood() {
    if (currentCookedFoodCount < cookedFoodLimit) ++currentCookedFoodCount;
}

void CookedFoodArea::DecreaseCookedFood() {
    if (currentCookedFoodCount > 0) --currentCookedFoodCount;
}

void CookedFoodArea::AddCookedFood() {
    // Only landed items are tested here, not those in flight.
    if (currentCookedFoodCount >= cookedFoodLimit) {
        // Every slot is shown: a unit returned from the plate has nowhere to show, and counting it
        // anyway would leave a count no slot stands for.
        engine::Log::Warning("CookedFoodArea: " + GetGameObject().Name() +
                             " is full, a cooked item was dropped");
        return;
    }
    OpenNewAddedCookedFood();
    IncreaseCookedFood();
    // Called after the count has gone up, so the check already finds the new item.
    if (OvenManager* oven = FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager)) {
        oven->CheckPreparetionSidesFoodInteractable();
    }
    CookedFoodToPlate* station = cookedFoodToPlate.Get();
    if (station && station->GetGameObject().ActiveInHierarchy()) station->OpenFrame();
}

engine::GameObject* CookedFoodArea::GetCookedFood() {
    if (currentCookedFoodCount == 0) return nullptr;
    engine::GameObject* top = LastFoodPoint();
    // With 3 items the top is slot 2: the count falls to 2, and CloseCookedFood() then hides slot
    // 2. The caller gets that hidden slot object itself, which stays part of the area and is shown
    // again later.
    DecreaseCookedFood();
    CloseCookedFood();
    return top;
}

}  // namespace game
