#include "kitchen/kitchen_plate.h"
#include "kitchen/final_food.h"

namespace game {
void KitchenPlate::SetCurrentFood(FinalFood*) {}
bool KitchenPlate::IngredientCanBeAdded(const FoodIngredients*) const {
    return false;
}
engine::Transform* KitchenPlate::GetIngredientTransform(const FoodIngredients*) const {
    return nullptr;
}
void KitchenPlate::NewIngreadientAdded(const FoodIngredients*) {}
bool KitchenPlate::CheckIngredientsCorrectForAnyFood(const Food*& food) {
    food = nullptr;
    return false;
}
void KitchenPlate::JumpPlateToFinalPlates(const Food*) {}
void KitchenPlate::CleanPlateAfterSucces() {}
void KitchenPlate::CleanPlateAfterFail() {}
void KitchenPlate::ClearPlate() {}
std::string KitchenPlate::GetActiveIngredientsOfFood() const {
    return {};
}
void KitchenPlate::CheckSides() const {}
}  // namespace game
