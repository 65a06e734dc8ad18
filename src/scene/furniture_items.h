// The scene's furniture items: for each furniture supply item, the inventory item that its crate
// puts into the inventory and that a placed piece goes back as. Looked up by the supply item's
// asset name ("Table1OrderData"); the inventory item's own name ("Table1ItemData") is what the
// inventory file stores.
//
// The furniture step registers the items in the inventory manager's registry of known kinds
// (InventoryManager.itemDatas), making that registry when the inventory has none yet.
#pragma once

#include <string_view>

#include "furnishing/furniture.h"

namespace game {
class InventoryItemData;
class InventoryItemDatas;
class InventoryManager;
}  // namespace game

namespace game::scene {

// The supply item's asset name of a furniture kind ("FrameGoldOrderData").
std::string_view FurnitureOrderAssetName(Furnitures::FurnitureTypes type);
// The inventory item's name for a supply item's asset name ("Table1OrderData" gives
// "Table1ItemData"); empty for a name that is no furniture.
std::string_view FurnitureItemName(std::string_view orderItemAssetName);
// The inventory item of a furniture supply item; null for a name that is no furniture, or before
// the furniture step registered the items.
const InventoryItemData* FurnitureItemData(std::string_view orderItemAssetName);

// One item per kind of `templates`, each with the kind's template, its picture and the experience
// its placement gives, registered under its name. Run by the furniture step.
// `inventory` is the scene's inventory manager, when it is built already.
void RegisterFurnitureItems(const Furnitures& templates, InventoryManager* inventory);
// The registry the items went into (null before RegisterFurnitureItems or once the scene is gone).
InventoryItemDatas* SceneFurnitureItems();

}  // namespace game::scene
