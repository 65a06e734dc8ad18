// InventorySaveData: "InventoryData.json" read into plain values and checked before the inventory
// trusts any of it.
//
//   { "slotCount": 10, "items": [ { "itemName": "Table1ItemData", "quantity": 2 }, ... ] }
//
// Checks, each logged with the file's path: a `slotCount` that is not a whole number or is
// negative counts as 0 (the authored slots), one above InventoryManager::kMaxSlotCount is clamped
// to it; an entry that is not an object, has no text name or no whole-number quantity, names a kind
// the registry does not know, or has a quantity below 1 is skipped; a quantity above 255 is clamped
// to 255; entries past kMaxSlotCount are skipped. Any of these marks the file `mended`, and the
// inventory then keeps the original aside (NAME.bad) before it writes what it loaded. A file that
// is not JSON or has no `items` list is kept aside by ReadWrapper and read as absent.
#pragma once

#include <string>
#include <vector>

namespace game {

class InventoryItemData;
class InventoryItemDatas;

struct InventoryFile {
    struct Item {
        const InventoryItemData* data = nullptr;  // a known kind, never null in `items`
        int quantity = 1;                         // [1, 255]
    };
    bool present = false;  // false: missing, empty or unreadable; the current state is written
    bool mended = false;   // something was skipped or clamped
    int slotCount = 0;     // [0, kMaxSlotCount]
    std::vector<Item> items;
};

// Reads and checks the file at `path`; names resolve only through `known` (none known: every
// entry is skipped).
InventoryFile ReadInventoryFile(const std::string& path, const InventoryItemDatas* known);

}  // namespace game
