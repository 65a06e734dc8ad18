/*
 * Turns the inventory's JSON file into checked plain values, logging whatever it has to drop or
 * clamp. ReadInventoryFile settles the slot count first, then passes the entries in file order to
 * ReadItem, which resolves the name against the known kinds and bounds the quantity. One bad entry
 * costs only itself, and both functions report changes through the same mended flag.
 */
#include "furnishing/inventory_save_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "frame/save_files.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/inventory_manager.h"

namespace game {

namespace {

constexpr int kMaxQuantity = InventoryItemUI::kMaxQuantity;

void Warn(const std::string& path, const std::string& what) {
    engine::Log::Warning("\"" + path + "\": " + what);
}

// One entry checked; false when it is skipped.
bool ReadItem(const std::string& path, const engine::Json& entry, size_t index,
              const InventoryItemDatas* known, InventoryFile::Item& out, bool& mended) {
    const std::string where = "item " + std::to_string(index);
    const engine::Json* name = entry.IsObject() ? entry.Find("itemName") : nullptr;
    const engine::Json* quantity = entry.IsObject() ? entry.Find("quantity") : nullptr;
    // An entry that is not an object leaves both pointers null, so it is skipped here as well.
    if (!name || !name->IsString() || !quantity || !quantity->IsNumber()) {
        Warn(path, where + " has no \"itemName\" text and \"quantity\" number; skipped.");
        return false;
    }
    const std::string itemName = name->AsString();
    const InventoryItemData* data = known ? known->Find(itemName) : nullptr;
    if (!data) {
        Warn(path, where + " names an unknown item \"" + itemName + "\"; skipped.");
        return false;
    }
    const double count = quantity->AsDouble();
    // Written as a negated >= so that NaN fails too. The cast drops the fraction: 2.5 becomes 2,
    // differs from 2.5 and is skipped.
    if (!(count >= 1.0) || count != static_cast<double>(static_cast<long long>(count))) {
        Warn(path,
             where + " (\"" + itemName + "\") has a quantity that is not a whole number from 1; skipped.");
        return false;
    }
    out.data = data;
    // Bounded while still a double, so the cast to int only sees 1 to 255; 300 gives 255.
    out.quantity = static_cast<int>(std::min(count, static_cast<double>(kMaxQuantity)));
    if (count > kMaxQuantity) {
        Warn(path, where + " (\"" + itemName + "\") holds more than 255; clamped to 255.");
        mended = true;
    }
    return true;
}

}  // namespace

InventoryFile ReadInventoryFile(const std::string& path, const InventoryItemDatas* known) {
    InventoryFile file;
    std::optional<engine::Json> wrapper = ReadWrapper(path, "items");
    if (!wrapper) return file;
    file.present = true;

    const engine::Json* slotCount = wrapper->Find("slotCount");
    // A missing or non-number count becomes -1, which the range test below rejects; `slotCount`
    // then keeps its default 0.
    const double slots = slotCount && slotCount->IsNumber() ? slotCount->AsDouble() : -1.0;
    if (!slotCount || !slotCount->IsNumber() || slots != static_cast<double>(static_cast<long long>(slots)) ||
        slots < 0.0) {
        Warn(path, "\"slotCount\" is not a whole number from 0; the authored slots are kept.");
        file.mended = true;
    } else if (slots > InventoryManager::kMaxSlotCount) {
        Warn(path, "\"slotCount\" above " + std::to_string(InventoryManager::kMaxSlotCount) + "; clamped.");
        file.mended = true;
        file.slotCount = InventoryManager::kMaxSlotCount;
    } else {
        file.slotCount = static_cast<int>(slots);
    }

    // Find is not checked for null here: ReadWrapper was asked for "items" and gives no wrapper
    // without that list.
    const engine::Json::Items& entries = wrapper->Find("items")->GetItems();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Counts accepted items, not entries read, so skipped ones use up no room: 70 entries with
        // 10 unknown names still load 60.
        if (file.items.size() >= static_cast<size_t>(InventoryManager::kMaxSlotCount)) {
            Warn(path, "more items than the inventory's " + std::to_string(InventoryManager::kMaxSlotCount) +
                           " slots; the rest skipped.");
            file.mended = true;
            break;
        }
        InventoryFile::Item item;
        if (ReadItem(path, entries[i], i, known, item, file.mended)) {
            file.items.push_back(item);
        } else {
            file.mended = true;
        }
    }
    return file;
}

}  // namespace game
