/*
 * Resets a plate model's ingredient slots at creation and gives the name of its dish.
 */
#include "kitchen/final_food.h"

#include "kitchen/food_ingredient_inside_kitchen_plate.h"
#include "menu/food.h"

namespace game {

void FinalFood::OnCreate() {
    Initialize();
}

void FinalFood::Initialize() {
    for (const engine::Ref<FoodIngredientInsideKitchenPlate>& ref : foodIngredientsInPlate) {
        if (FoodIngredientInsideKitchenPlate* slot = ref.Get()) slot->SilentReset();
    }
}

// Without a food the name is an empty string.
std::string FinalFood::FoodName() const {
    return food ? food->name : std::string();
}

}  // namespace game
