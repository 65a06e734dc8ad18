/*
 * Moves one unit of a topping from its stock area to the plate. The highlight is worked out on
 * enable and after each unit taken, so stock that changes in between shows only once
 * CheckFoodCountToMakeThisInteractable is called.
 */
#include "kitchen/sauce_to_plate.h"

#include "kitchen/kitchen_plate.h"
#include "kitchen/sauce_area.h"
#include "services/sound_manager.h"

namespace game {

// The method hides the class name in this scope, hence the game:: qualifier.
game::SauceArea* SauceToPlate::SauceArea() const {
    return sauceArea.Get();
}

void SauceToPlate::OnEnable() {
    CheckFoodCountToMakeThisInteractable();
}

void SauceToPlate::OnDisable() {
    CloseFrame();
}

void SauceToPlate::Interact() {
    InteractableObject::Interact();
    AddSauceToPlate();
}

void SauceToPlate::CheckFoodCountToMakeThisInteractable() {
    const game::SauceArea* area = sauceArea.Get();
    if (area && !area->IsEmpty()) {
        OpenFrame();
    } else {
        CloseFrame();
    }
}

void SauceToPlate::AddSauceToPlate() {
    KitchenPlate* kitchenPlate = plate.Get();
    game::SauceArea* area = sauceArea.Get();
    // The plate is asked before the stock is touched, so a refusal costs no unit.
    if (!kitchenPlate || !area || !kitchenPlate->IngredientCanBeAdded(foodIngredient)) return;
    if (area->sauceType == game::SauceArea::SauceTypes::Part) {
        // GetSauce already takes the unit out; a CloseSauce here as well would remove two.
        if (!area->GetSauce()) return;
    } else {
        if (area->IsEmpty()) return;
        area->CloseSauce();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        if (const Sounds* sounds = sound->sounds.Get()) sound->PlayEffect(sounds->newFoodToPlate);
    }
    // Toppings do not fly: they register at once.
    kitchenPlate->NewIngreadientAdded(foodIngredient);
    CheckFoodCountToMakeThisInteractable();
}

}  // namespace game
