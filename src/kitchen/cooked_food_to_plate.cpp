#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/cooked_food_area.h"

namespace game {
void CookedFoodToPlate::OnEnable() {}
void CookedFoodToPlate::OnDisable() {}
void CookedFoodToPlate::Interact() {}
void CookedFoodToPlate::CheckFoodCountToMakeThisInteractable() {}
void CookedFoodToPlate::AddFoodToPlate() {}
game::CookedFoodArea* CookedFoodToPlate::CookedFoodArea() const {
    return cookedFoodArea.Get();
}
}  // namespace game
