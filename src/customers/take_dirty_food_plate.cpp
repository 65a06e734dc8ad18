#include "customers/take_dirty_food_plate.h"

#include "customers/table.h"
#include "frame/interactable_layer.h"

namespace game {

void TakeDirtyFoodPlate::Interact() {
    InteractableObject::Interact();
}

void TakeDirtyFoodPlate::MakeThisUnInteractable() {
    GetGameObject().SetLayer(kUntargetableLayer);
}

void TakeDirtyFoodPlate::MakeThisInteractable() {
    GetGameObject().SetLayer(InteractableLayer());
}

}  // namespace game
