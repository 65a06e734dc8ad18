// SauceToPlate: a topping station of the preparation side. A tap puts one unit of its topping on
// the plate at once (toppings do not fly), if the plate's model has a free slot for it.
#pragma once

#include "player/interactable_object.h"

namespace game {

class FoodIngredients;
class KitchenPlate;
class SauceArea;

class SauceToPlate : public InteractableObject {
  public:
    engine::Ref<KitchenPlate> plate;
    const FoodIngredients* foodIngredient = nullptr;
    engine::Ref<game::SauceArea> sauceArea;

    bool ConditionForFrame() override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void Interact() override;

    // Lit while the area has stock.
    void CheckFoodCountToMakeThisInteractable();
    // Also called by the chef.
    void AddSauceToPlate();

    const FoodIngredients* IngredientData() const { return foodIngredient; }
    game::SauceArea* SauceArea() const;
};

}  // namespace game
