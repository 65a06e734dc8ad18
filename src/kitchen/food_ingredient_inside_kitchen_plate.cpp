#include "kitchen/food_ingredient_inside_kitchen_plate.h"

namespace game {
void FoodIngredientInsideKitchenPlate::OnCreate() {}
void FoodIngredientInsideKitchenPlate::Activate() {}
void FoodIngredientInsideKitchenPlate::Deactivate() {}
void FoodIngredientInsideKitchenPlate::SilentReset() {}
}  // namespace game
