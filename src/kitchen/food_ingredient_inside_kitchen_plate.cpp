/*
 * Shows and hides one ingredient slot while keeping its authored scale intact. Activate picks the
 * entrance by activationType; Deactivate stops a running entrance and puts the scale back. Both
 * take the starting scale first, so it is read before a tween started here can change it.
 */
#include "kitchen/food_ingredient_inside_kitchen_plate.h"

#include "engine/core/tween.h"

namespace game {

void FoodIngredientInsideKitchenPlate::OnCreate() {
    TakeStartingScale();
}

void FoodIngredientInsideKitchenPlate::TakeStartingScale() {
    if (startingScaleTaken) return;
    startingScale = GetTransform().LocalScale();
    startingScaleTaken = true;
}

void FoodIngredientInsideKitchenPlate::Activate() {
    TakeStartingScale();
    engine::Transform& t = GetTransform();
    switch (activationType) {
        case ActivationTypes::Scale0To1:
            // Zeroed before the slot is shown, so it does not appear at full size for a moment. A
            // startingScale of 1.5 then grows from 0 to 1.5.
            t.SetLocalScale(engine::Vector3::Zero());
            GetGameObject().SetActive(true);
            engine::tween::Scale(t, startingScale, kGrowSeconds);
            break;
        case ActivationTypes::ScalePunch:
            GetGameObject().SetActive(true);
            engine::tween::PunchScale(t, t.LocalScale() * kPunchShare, kPunchSeconds, kPunchVibrato,
                                      kPunchElasticity);
            break;
        case ActivationTypes::None:
        default:
            GetGameObject().SetActive(true);
            break;
    }
    isActive = true;
}

void FoodIngredientInsideKitchenPlate::Deactivate() {
    TakeStartingScale();
    isActive = false;
    // An entrance still running would otherwise finish on a hidden slot and leave it mis-sized.
    engine::tween::KillAll(GetTransform().GetGameObject());
    GetGameObject().SetActive(false);
    // Must come after KillAll, since a live tween would overwrite the restored scale.
    GetTransform().SetLocalScale(startingScale);
}

void FoodIngredientInsideKitchenPlate::SilentReset() {
    isActive = false;
    GetGameObject().SetActive(false);
}

}  // namespace game
