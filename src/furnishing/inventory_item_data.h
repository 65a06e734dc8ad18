// InventoryItemData: one kind of furniture the inventory can hold (a table, a lamp, a frame), and
// InventoryItemDatas, the registry of every known kind by name.
//
// The kind's name is its identity: slots are matched by it and "InventoryData.json" stores it. A
// name read from that file is only ever looked up here, never turned into a path, so a file cannot
// make the game open anything. The scene fills the registry while it builds; the pointers Find
// hands out stay valid for the registry's life (the scene's).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/sprite.h"

namespace game {

class InventoryItemData {
  public:
    std::string name;                   // the kind's identity (set by Register)
    engine::Sprite itemImage;           // the slot's picture and the fly-in icon
    uint8_t quantity = 1;               // count a slot starts with when this kind enters it
    uint8_t plusStarWhenPlaced = 0;     // experience given when placed, taken back when returned
    engine::Prefab associatedTemplate;  // created when placed; carries PlaceableInventory and
                                        // SellableInventoryItem
};

class InventoryItemDatas : public engine::Component {
  public:
    // Adds (or replaces) the kind `name`; `data.name` is set to it. Returns the stored entry.
    const InventoryItemData& Register(std::string name, InventoryItemData data);
    // The kind of that name, or null when none is known.
    const InventoryItemData* Find(std::string_view name) const;
    size_t Count() const { return items.size(); }

  private:
    std::map<std::string, InventoryItemData, std::less<>> items;  // node-stable: Find's pointers last
};

}  // namespace game
