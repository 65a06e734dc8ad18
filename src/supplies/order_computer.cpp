#include "supplies/order_computer.h"

namespace game {

void OrderComputerEntry::Interact() {
    InteractableObject::Interact();
}
void OrderComputerEntry::Activate() {}
void OrderComputerEntry::Deactivate() {}
void OrderComputerManager::OnCreate() {}
void OrderComputerManager::PlayerEnteredComputer() {}
void OrderComputerUI::OnCreate() {}
void OrderComputerUI::OpenUI() {}
void OrderComputerUI::CloseUI() {}
void OrderComputerUI::CloseComputerUI() {}
void OrderComputerUI::SetObjectOpenable() {}
void OrderComputerUI::OpenMenu(engine::GameObject*, bool) {}
void OrderComputerUI::OpenScrollView(engine::GameObject*, engine::Button*) {}
void OrderComputerUI::ChangeAlphaOfButtons(engine::Button*, engine::Button*) {}
bool OrderComputerUI::IsOpen() const {
    return false;
}

}  // namespace game
