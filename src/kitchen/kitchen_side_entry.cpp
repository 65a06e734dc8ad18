#include "kitchen/kitchen_side_entry.h"

namespace game {

void KitchenSideEntry::OnCreate() {
    InteractableObject::OnCreate();
}
void KitchenSideEntry::OnStart() {}
bool KitchenSideEntry::ConditionForFrame() {
    return false;
}
void KitchenSideEntry::Interact() {
    InteractableObject::Interact();
}
void KitchenSideEntry::Enter() {}
void KitchenSideEntry::TranslateToOtherSide() {}
void KitchenSideEntry::TranslatedHere() {}
void KitchenSideEntry::Exit() {}
void KitchenSideEntry::AfterEnter() {}
void KitchenSideEntry::AfterExit() {}
void KitchenSideEntry::OpenButtons() {}
void KitchenSideEntry::CloseButtons() {}
OvenManager* KitchenSideEntry::Manager() const {
    return nullptr;
}
void KitchenSideEntry::SetCamera(bool /*shown*/) {}

}  // namespace game
