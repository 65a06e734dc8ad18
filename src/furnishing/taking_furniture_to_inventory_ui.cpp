#include "furnishing/taking_furniture_to_inventory_ui.h"

#include "furnishing/take_inventory_furnitures.h"

namespace game {

void TakingFurnitureToInventoryUI::OpenUI(float, TakeInventoryFurnitures&, int) {}
void TakingFurnitureToInventoryUI::CloseUI() {}
bool TakingFurnitureToInventoryUI::IsOpen() const {
    return false;
}

}  // namespace game
