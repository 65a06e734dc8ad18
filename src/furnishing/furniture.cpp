/*
 * Finds the scene's furniture file through the restaurant manager and its registry, and keeps the
 * records there in step with the pieces. Decorations call the save and remove functions directly,
 * while tables reach the same two through hooks that are installed when the registry is created
 * and emptied when it is destroyed. A missing manager, registry or file makes both do nothing.
 */
#include "furnishing/furniture.h"

#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "frame/registries.h"
#include "furnishing/furnitures_save_load.h"

namespace game {

namespace {

FurnituresSaveLoad* SceneFile() {
    const RestaurantManager* manager = FromScene(&SceneRegistry::restaurantManager);
    const Furnitures* registry = manager ? manager->furnitures.Get() : nullptr;
    return registry ? registry->furnituresSaveLoad.Get() : nullptr;
}

}  // namespace

void Furnitures::OnCreate() {
    Table::furnitureRecords.save = [](Table& table) { SaveRecordOf(table.GetGameObject()); };
    Table::furnitureRecords.remove = [](Table& table) { RemoveRecordOf(table.GetGameObject()); };
}

void Furnitures::OnDestroy() {
    Table::furnitureRecords = {};
}

void Furnitures::SaveRecordOf(engine::GameObject& piece) {
    Furniture* furniture = piece.GetComponent<Furniture>();
    FurnituresSaveLoad* file = SceneFile();
    if (!furniture || !file) return;
    const engine::Transform& t = piece.GetTransform();
    furniture->recordKey =
        file->SaveFurniture(static_cast<int>(furniture->type), t.Position(), t.EulerAngles());
}

void Furnitures::RemoveRecordOf(engine::GameObject& piece) {
    Furniture* furniture = piece.GetComponent<Furniture>();
    FurnituresSaveLoad* file = SceneFile();
    if (!furniture || !file) return;
    const uint64_t key = furniture->recordKey;
    // Cleared before the delete, so the piece stops naming a record that is about to go.
    furniture->recordKey = 0;
    // Keys start at 1, so 0 can never name a record. Without a key, or when no record has it, the
    // pose match below takes over.
    if (key != 0 && file->DeleteRecord(key)) return;
    const engine::Transform& t = piece.GetTransform();
    file->DeleteSave(static_cast<int>(furniture->type), t.Position(), t.EulerAngles());
}

// The result points into `furnitures`, so it lasts only until that list is changed.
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
