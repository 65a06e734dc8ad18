// FoodIngredientInsideKitchenPlate: one ingredient slot of a plate model, hidden until its
// ingredient is placed, then shown with the slot's own entrance (none, a punch, or growing in).
#pragma once

#include "engine/core/world.h"
#include "frame/registries.h"

namespace game {

class FoodIngredients;

class FoodIngredientInsideKitchenPlate : public engine::Component {
  public:
    using ActivationTypes = FoodComponents::FoodIngredientActivationTypes;
    // Entrance tweens: seconds, and the punch's strength as a share of the scale.
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kPunchShare = 0.1f;
    static constexpr float kPunchVibrato = 2.0f;
    static constexpr float kPunchElasticity = 0.5f;

    const FoodIngredients* ingredient = nullptr;
    ActivationTypes activationType = ActivationTypes::None;
    bool isActive = false;                                   // the ingredient is on the plate
    engine::Vector3 startingScale = engine::Vector3::One();  // local scale, taken at creation

    void OnCreate() override;

    // Shows the slot with its entrance; isActive <- true.
    void Activate();
    // isActive <- false, hidden, local scale back to startingScale.
    void Deactivate();
    // isActive <- false and hidden, scale untouched (a plate model reset between uses).
    void SilentReset();

    bool IsCorrectIngredient(const FoodIngredients* other) const { return other == ingredient; }
    bool IsActive() const { return isActive; }
    const FoodIngredients* IngredientData() const { return ingredient; }

  private:
    // A slot authored hidden gets its creation step only when first shown, after Activate has
    // already zeroed its scale: the authored scale is taken here first, once.
    void TakeStartingScale();
    bool startingScaleTaken = false;
};

}  // namespace game
