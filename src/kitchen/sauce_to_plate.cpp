#include "kitchen/sauce_to_plate.h"
#include "kitchen/sauce_area.h"

namespace game {
void SauceToPlate::OnEnable() {}
void SauceToPlate::OnDisable() {}
void SauceToPlate::Interact() {}
void SauceToPlate::CheckFoodCountToMakeThisInteractable() {}
void SauceToPlate::AddSauceToPlate() {}
game::SauceArea* SauceToPlate::SauceArea() const {
    return sauceArea.Get();
}
}  // namespace game
