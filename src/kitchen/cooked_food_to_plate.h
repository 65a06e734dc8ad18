// CookedFoodToPlate: a base station of the preparation side (cooked pasta or cooked meat). A tap
// chooses the plate model of the base and flies one cooked item onto its slot; the base registers
// on the plate when the flight ends, 1 s later.
#pragma once

#include "player/interactable_object.h"

namespace game {

class CookedFoodArea;
class FinalFood;
class FoodIngredients;
class KitchenPlate;
class Pool;

class CookedFoodToPlate : public InteractableObject {
  public:
    // The base's flight onto the plate: seconds, and units above the straight line.
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kJumpHeight = 0.25f;

    engine::Ref<KitchenPlate> plate;
    const FoodIngredients* foodIngredient = nullptr;  // pasta or meat
    engine::Ref<game::CookedFoodArea> cookedFoodArea;
    engine::Ref<Pool> cookedFoodPool;  // flying copies
    engine::Ref<FinalFood> finalFood;  // the plate model this base selects

    bool ConditionForFrame() override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void Interact() override;

    // Lit while the area holds an item.
    void CheckFoodCountToMakeThisInteractable();
    // Also called by the chef.
    void AddFoodToPlate();

    const FoodIngredients* IngredientData() const { return foodIngredient; }
    game::CookedFoodArea* CookedFoodArea() const;
};

}  // namespace game
