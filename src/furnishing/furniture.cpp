#include "furnishing/furniture.h"

namespace game {

const engine::Prefab* Furnitures::TemplateFor(FurnitureTypes type) const {
    for (const FurnitureList& entry : furnitures) {
        if (entry.furnitureType == type) return &entry.furniture;
    }
    return nullptr;
}

std::string_view Furnitures::TypeName(FurnitureTypes type) {
    return StateName(kTypeNames, type);
}

std::optional<Furnitures::FurnitureTypes> Furnitures::TypeFromInt(int value) {
    if (value < 0 || value >= kTypeCount) return std::nullopt;
    return static_cast<FurnitureTypes>(value);
}

}  // namespace game
