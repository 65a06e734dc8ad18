#include "supplies/take_product_box.h"

namespace game {
bool TakeProductBox::ConditionForFrame() {
    return true;
}
void TakeProductBox::OpenFrame() {
    InteractableObject::OpenFrame();
}
void TakeProductBox::CloseFrame() {
    InteractableObject::CloseFrame();
}
void TakeProductBox::Interact() {
    InteractableObject::Interact();
}
}  // namespace game
