#include "furnishing/inventory_manager.h"

namespace game {

void InventoryManager::OnCreate() {}
void InventoryManager::OnStart() {}
bool InventoryManager::EnoughSlotForData(const InventoryItemData&) const {
    return false;
}
void InventoryManager::AddingItemWithUI(engine::GameObject*, const InventoryItemData&) {}
void InventoryManager::TransitionUIToInventory(engine::GameObject*, const InventoryItemData&,
                                               InventoryItemUI*) {}
void InventoryManager::ShakeButton() {}
void InventoryManager::CloseOutline() {}
void InventoryManager::SaveInventory() {}
void InventoryManager::LoadInventory() {}
void InventoryManager::CreateNewSlot() {}
void InventoryManager::IncreaseSlotCount() {}
void InventoryManager::FindNewEnergyCount() {}
bool InventoryManager::ItemAlreadyIn(const InventoryItemData&) const {
    return false;
}
bool InventoryManager::ItemAlreadyInWithIndex(const InventoryItemData&, int& index) const {
    index = -1;
    return false;
}
void InventoryManager::AddUIToEmptyList(InventoryItemUI&) {}
void InventoryManager::AddItemToInventoryFromLoad(const InventoryItemData&, int) {}
bool InventoryManager::TutorialTableInInventory() const {
    return false;
}
int InventoryManager::NextSlotCost() const {
    return 0;
}
void InventoryManager::OnItemClicked(const InventoryItemData*, InventoryItemUI&) {}
void InventoryManager::OpenPlaceSellButtons(const InventoryItemData&, InventoryItemUI&) {}
void InventoryManager::ClosePlaceSellButtons() {}
void InventoryManager::OnPlaceButtonClicked() {}
void InventoryManager::OnSellButtonClicked() {}

}  // namespace game
