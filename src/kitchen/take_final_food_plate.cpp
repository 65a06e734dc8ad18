#include "kitchen/take_final_food_plate.h"

#include "frame/pool.h"
#include "menu/food_recipe.h"

namespace game {

void TakeFinalFoodPlate::OpenFrame() {
    InteractableObject::OpenFrame();
}
void TakeFinalFoodPlate::CloseFrame() {
    InteractableObject::CloseFrame();
}
void TakeFinalFoodPlate::Interact() {
    InteractableObject::Interact();
}
void TakeFinalFoodPlate::PlayerTakingThePlate() {}
void TakeFinalFoodPlate::WorkerTakingThePlate(Tray& /*tray*/, Waiter& /*waiter*/) {}
void TakeFinalFoodPlate::MakeThisInteractable() {}
void TakeFinalFoodPlate::MakeThisUnInteractable() {}
void TakeFinalFoodPlate::FreshFood(Food* /*food*/) {}

void TakeFinalFoodPlate::SetPool(Pool& owner) {
    pool = &owner;
}

void TakeFinalFoodPlate::BackToPool() {
    if (Pool* home = pool.Get()) home->CloseObjectAndAddList(&GetGameObject());
}

Food* TakeFinalFoodPlate::GetFood() const {
    return nullptr;
}
bool TakeFinalFoodPlate::IsOnTray() const {
    return false;
}
FoodRecipe* TakeFinalFoodPlate::FindReadyTicket() const {
    return nullptr;
}
void TakeFinalFoodPlate::LeaveThePass() {}

}  // namespace game
