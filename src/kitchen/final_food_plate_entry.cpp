#include "kitchen/final_food_plate_entry.h"

namespace game {

void FinalFoodPlateEntry::Interact() {
    InteractableObject::Interact();
}
void FinalFoodPlateEntry::TakePlate(engine::GameObject* /*plate*/) {}
void FinalFoodPlateEntry::MakeThisUnInteractable() {}
void FinalFoodPlateEntry::MakeThisInteractable() {}

}  // namespace game
