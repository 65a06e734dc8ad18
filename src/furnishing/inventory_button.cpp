#include "furnishing/inventory_button.h"

namespace game {

void InventoryButton::OnCreate() {}
void InventoryButton::Open() {}
void InventoryButton::Close() {}
bool InventoryButton::IsOpen() const {
    return false;
}

}  // namespace game
