// The board's reads of the kitchen plate and its grant of experience.
#include "economy/star_level.h"
#include "economy/star_manager.h"
#include "frame/registries.h"
#include "kitchen/final_food.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/oven_bell.h"

namespace game {

// Hands out a pointer to the plate's own list, not a copy, so the contents change as ingredients
// land or the plate is cleared. Null means there is no plate, which differs from an empty list.
const std::vector<const FoodIngredients*>* FoodCanvasScrollView::KitchenPlateIngredients() const {
    const KitchenPlate* plate =
        FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::kitchenPlate);
    return plate ? &plate->currentFoodIngredients : nullptr;
}

void FoodCanvasScrollView::GrantReadyFoodExperience() {
    StarManager* stars = FromGame(&GameRegistry::starManager);
    const ExpValues* values = FromScene(&SceneRegistry::expValues);
    if (!stars || !values) return;
    const OvenBell* bell = FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::bell);
    // The grant is given a position as well: the bell's, or the board's own when there is no bell,
    // so a missing bell does not cost the player the experience.
    const engine::Vector3 from = bell ? bell->GetTransform().Position() : GetTransform().Position();
    stars->IncreaseExp(values->expToEarn_ReadyFood, from);
}

}  // namespace game
