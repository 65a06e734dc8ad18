// FinalFood: a plate model. On the kitchen plate it is the model of one base (the spaghetti or the
// steak model, `food` its base dish); a copy of it is the first child of every finished plate,
// where `food` is the recognised dish.
//
// Invariant: entry i of foodIngredientsInPlate is child i of the model's object; the saves and the
// finished-plate copy rely on it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game {

class Food;
class FoodIngredientInsideKitchenPlate;

class FinalFood : public engine::Component {
  public:
    const Food* food = nullptr;
    std::vector<engine::Ref<FoodIngredientInsideKitchenPlate>> foodIngredientsInPlate;

    // Initialize().
    void OnCreate() override;
    // Every slot silently reset (hidden). Also when a finished plate returns to its pool.
    void Initialize();
    // The object name of `food`; empty without one.
    std::string FoodName() const;
};

}  // namespace game
