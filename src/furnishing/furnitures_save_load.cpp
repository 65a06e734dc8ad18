#include "furnishing/furnitures_save_load.h"

namespace game {

void FurnituresSaveLoad::OnCreate() {}
void FurnituresSaveLoad::OnStart() {}
uint64_t FurnituresSaveLoad::SaveFurniture(int, engine::Vector3, engine::Vector3) {
    return 0;
}
void FurnituresSaveLoad::DeleteSave(int, engine::Vector3, engine::Vector3) {}
bool FurnituresSaveLoad::DeleteRecord(uint64_t) {
    return false;
}
std::vector<FurnituresSaveLoad::SavedData> FurnituresSaveLoad::LoadAllSavedData() {
    return {};
}
FurnituresSaveLoad::LoadedFurniture FurnituresSaveLoad::LoadFurniture(int) {
    return {};
}
void FurnituresSaveLoad::InitializeContents() {}
const std::vector<FurnituresSaveLoad::Record>& FurnituresSaveLoad::Records() {
    return records;
}
std::string FurnituresSaveLoad::ToText(const std::vector<SavedData>&) {
    return {};
}
std::optional<std::vector<FurnituresSaveLoad::SavedData>> FurnituresSaveLoad::FromText(
    const std::string&, std::vector<std::string>&) {
    return std::nullopt;
}
void FurnituresSaveLoad::ReadOnce() {}
void FurnituresSaveLoad::Write() {}
void FurnituresSaveLoad::KeepFileAside() {}

}  // namespace game
