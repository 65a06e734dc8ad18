#include "furnishing/take_inventory_furnitures.h"

namespace game {

bool TakeInventoryFurnitures::ConditionForFrame() {
    return true;
}
void TakeInventoryFurnitures::Interact() {
    InteractableObject::Interact();
}
void TakeInventoryFurnitures::ButtonReleased() {}
void TakeInventoryFurnitures::OnPointerDown(const engine::PointerEventData&) {}
void TakeInventoryFurnitures::OnPointerUp(const engine::PointerEventData&) {}
void TakeInventoryFurnitures::OnUpdate() {}
void TakeInventoryFurnitures::TakeInventory() {}
void TakeInventoryFurnitures::FurnitureDestroyingEffects() {}
void TakeInventoryFurnitures::StartHold() {}
void TakeInventoryFurnitures::StopHold() {}

}  // namespace game
