// The scene's furniture items: for each furniture supply item, the inventory item that its crate
// puts into the inventory. Looked up by the supply item's asset name ("Table1OrderData"); the
// inventory item's own name ("Table1ItemData") is what the inventory file stores.
#pragma once

#include <string_view>

namespace game {
class InventoryItemData;
}

namespace game::scene {

// The inventory item of a furniture supply item; null for a name that is no furniture.
const InventoryItemData* FurnitureItemData(std::string_view orderItemAssetName);
// The inventory item's asset name for a supply item's asset name ("Table1OrderData" gives
// "Table1ItemData"); empty for a name that is no furniture.
std::string_view FurnitureItemName(std::string_view orderItemAssetName);

}  // namespace game::scene
