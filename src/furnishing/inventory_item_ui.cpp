#include "furnishing/inventory_item_ui.h"

#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_manager.h"

namespace game {

void InventoryItemUI::OnCreate() {}
void InventoryItemUI::Initialize(const InventoryItemData& itemData) {
    data = &itemData;
    quantity = itemData.quantity;
}
void InventoryItemUI::IncreaseQuantity() {}
void InventoryItemUI::DecreaseQuantity() {}
void InventoryItemUI::EmptyUI() {}
void InventoryItemUI::Clicked() {}
void InventoryItemUI::ShowCount() {}
InventoryManager* InventoryItemUI::Manager() const {
    return nullptr;
}

}  // namespace game
