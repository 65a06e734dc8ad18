#include "scene/furniture_items.h"

namespace game::scene {

const InventoryItemData* FurnitureItemData(std::string_view) {
    return nullptr;
}
std::string_view FurnitureItemName(std::string_view) {
    return {};
}

}  // namespace game::scene
