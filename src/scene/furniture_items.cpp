/*
 * Ties each furniture kind to its order name, item name and experience, and registers the matching
 * inventory items in a registry shared with the inventory manager when there is one.
 * RegisterFurnitureItems fills that registry and remembers it; later lookups go from order name to
 * item name to registered item. Results can be empty or null, so callers must check them.
 */
#include "scene/furniture_items.h"

#include <array>
#include <string>

#include "engine/core/world.h"
#include "frame/registries.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_manager.h"
#include "scene/catalogues.h"
#include "supplies/supply_catalogue.h"

namespace game::scene {

namespace {

using Types = Furnitures::FurnitureTypes;

// Rows are picked by the enum's numeric value. A new kind needs a row here and in kPlusStar: a
// shorter list still compiles and leaves empty names and 0 experience.
struct Names {
    std::string_view order;
    std::string_view item;
};
// In FurnitureTypes order.
constexpr std::array<Names, Furnitures::kTypeCount> kNames = {{
    {"Table1OrderData", "Table1ItemData"},
    {"Table2OrderData", "Table2ItemData"},
    {"Table3OrderData", "Table3ItemData"},
    {"Table4OrderData", "Table4ItemData"},
    {"Table5OrderData", "Table5ItemData"},
    {"CurtainGoldOrderData", "CurtainGoldItemData"},
    {"CurtainModernOrderData", "CurtainModernItemData"},
    {"WallLambGoldOrderData", "WallLambGoldItemData"},
    {"WallLambModernOrderData", "WallLambModernItemData"},
    {"FrameGoldOrderData", "FrameGoldItemData"},
    {"FrameModernOrderData", "FrameModernItemData"},
}};
// Experience a piece gives when placed (and takes back when returned), in FurnitureTypes order:
// the bigger tables seat more and give more.
constexpr std::array<uint8_t, Furnitures::kTypeCount> kPlusStar = {4, 4, 6, 8, 10, 2, 3, 2, 3, 2, 3};

engine::Ref<InventoryItemDatas> items;  // the registry of the scene being built or played

// Falls back to the scene's inventory manager when no registry is remembered, for instance before
// RegisterFurnitureItems has run.
InventoryItemDatas* Registry() {
    if (InventoryItemDatas* known = items.Get()) return known;
    InventoryManager* inventory = FromScene(&SceneRegistry::inventoryManager);
    return inventory ? inventory->itemDatas.Get() : nullptr;
}

}  // namespace

std::string_view FurnitureOrderAssetName(Furnitures::FurnitureTypes type) {
    // A negative value would wrap to a huge index and so also end up as an empty name.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index].order : std::string_view();
}

std::string_view FurnitureItemName(std::string_view orderItemAssetName) {
    for (const Names& n : kNames) {
        if (n.order == orderItemAssetName) return n.item;
    }
    return {};
}

const InventoryItemData* FurnitureItemData(std::string_view orderItemAssetName) {
    const std::string_view name = FurnitureItemName(orderItemAssetName);
    const InventoryItemDatas* registry = Registry();
    return registry && !name.empty() ? registry->Find(name) : nullptr;
}

void RegisterFurnitureItems(const Furnitures& templates, InventoryManager* inventory) {
    InventoryItemDatas* registry = inventory ? inventory->itemDatas.Get() : nullptr;
    if (!registry) {
        // The inventory has no registry yet: this one becomes the scene's.
        registry = templates.GetGameObject().AddComponent<InventoryItemDatas>();
        if (inventory) inventory->itemDatas = registry;
    }
    // Remembered in both cases, so Registry finds it even when no inventory manager was passed.
    items = registry;
    const SupplyCatalogue* supplies = LoadedSupplies();
    for (const Furnitures::FurnitureList& entry : templates.furnitures) {
        const auto index = static_cast<size_t>(entry.furnitureType);
        // Guards kNames and kPlusStar alike, as both hold kTypeCount entries.
        if (index >= kNames.size()) continue;
        InventoryItemData data;
        const SupplyCatalogue::Template* supply = supplies ? supplies->Find(kNames[index].order) : nullptr;
        // Without a supply entry the item is still registered, only with no picture set here.
        if (supply && supply->item) data.itemImage = supply->item->itemImage;
        data.quantity = 1;
        // Index 2, for example, registers Table3ItemData with 6 experience.
        data.plusStarWhenPlaced = kPlusStar[index];
        data.associatedTemplate = entry.furniture;
        registry->Register(std::string(kNames[index].item), std::move(data));
    }
}

InventoryItemDatas* SceneFurnitureItems() {
    return items.Get();
}

}  // namespace game::scene
