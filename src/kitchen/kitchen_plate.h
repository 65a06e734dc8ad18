// KitchenPlate: the one plate assembled on the preparation side (KitchenComponents.kitchenPlate).
//
// Life of a plate: empty (no model) -> a base station is tapped: its model is chosen and the base
// flies in (1 s) -> base placed (the base stations hide, the toppings show) -> toppings, one tap
// each -> the bell: a recognised dish is copied onto a finished plate that jumps to the first
// empty pass slot while this plate empties; an unrecognised one stays as it is. The clear button
// (or the chef taking over) returns every placed unit to the area it came from.
//
// currentFoodIngredients holds one entry per placement, in placement order; the dish check looks at
// the distinct entries only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game {

class CookedFoodToPlate;
class FinalFood;
class Food;
class FoodIngredients;
class OrderingTablePlateArea;
class SauceToPlate;

class KitchenPlate : public engine::Component {
  public:
    static constexpr const char* kNotCookableWarning = "You can't make this food yet!";
    static constexpr const char* kNoFoodWarning = "No such food was found!";
    static constexpr float kWarningSeconds = 3.0f;
    // The finished plate's jump to the pass: seconds, and units above the straight line.
    static constexpr float kPassFlightSeconds = 1.0f;
    static constexpr float kPassJumpHeight = 0.25f;

    std::vector<engine::Ref<SauceToPlate>> sauces;            // the topping stations
    std::vector<engine::Ref<CookedFoodToPlate>> cookedFoods;  // the base stations
    const Food* steak = nullptr;                              // the steak model's base dish
    const Food* spagetti = nullptr;                           // the spaghetti model's base dish
    engine::Ref<OrderingTablePlateArea> orderingTablePlateArea;
    std::vector<engine::Ref<FinalFood>> finalFoods;  // the plate models
    engine::Ref<FinalFood> currentFood;              // the model in use; empty while the plate is
    std::vector<const FoodIngredients*> currentFoodIngredients;

    void SetCurrentFood(FinalFood* finalFood);
    FinalFood* GetCurrentFood() const;

    // False without a model; otherwise whether the model has a free slot for `ingredient`.
    bool IngredientCanBeAdded(const FoodIngredients* ingredient) const;
    // The first free slot of the model for `ingredient`; null without one or without a model.
    engine::Transform* GetIngredientTransform(const FoodIngredients* ingredient) const;
    // An ingredient has landed: its free slots show, the tickets fade its icons, the sides
    // re-check their stations, and the placement is recorded. Nothing without a model.
    void NewIngreadientAdded(const FoodIngredients* ingredient);

    // The dish on the plate (dishes in catalogue order, the first available match); warns and
    // answers false with a null dish when there is none.
    bool CheckIngredientsCorrectForAnyFood(const Food*& food);
    // Sends the plate to the first empty pass slot as a finished plate of `foodType`.
    void JumpPlateToFinalPlates(const Food* foodType);

    // After a send: every slot hidden, the placements forgotten.
    void CleanPlateAfterSucces();
    // Every placed unit back, once, to the area it came from.
    void CleanPlateAfterFail();
    // The clear button: the units go back, the model is dropped, the tickets reset.
    void ClearPlate();

    // The indexes of the model's shown slots, each followed by "_" ("0_2_"); "" without a model.
    std::string GetActiveIngredientsOfFood() const;

  private:
    void CheckSides() const;
};

}  // namespace game
