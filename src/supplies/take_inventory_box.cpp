#include "supplies/take_inventory_box.h"

namespace game {
bool TakeInventoryBox::ConditionForFrame() {
    return true;
}
void TakeInventoryBox::OpenFrame() {
    InteractableObject::OpenFrame();
}
void TakeInventoryBox::CloseFrame() {
    InteractableObject::CloseFrame();
}
void TakeInventoryBox::Interact() {
    InteractableObject::Interact();
}
}  // namespace game
