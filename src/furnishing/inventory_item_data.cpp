/*
 * Keeps the furniture kinds in a map by name; registering a known name overwrites its entry in
 * place, so pointers already handed out see the new data.
 */
#include "furnishing/inventory_item_data.h"

#include <utility>

namespace game {

const InventoryItemData& InventoryItemDatas::Register(std::string name, InventoryItemData data) {
    // Copied here because `name` is moved from in the next statement.
    data.name = name;
    auto [it, inserted] = items.insert_or_assign(std::move(name), std::move(data));
    (void)inserted;
    return it->second;
}

const InventoryItemData* InventoryItemDatas::Find(std::string_view name) const {
    auto it = items.find(name);
    return it == items.end() ? nullptr : &it->second;
}

}  // namespace game
