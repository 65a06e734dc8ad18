#include "kitchen/tray.h"

namespace game {

bool Tray::CheckTrayEmpty() const {
    return true;
}
bool Tray::IsFoodAddable() const {
    return false;
}
engine::GameObject* Tray::GetEmptyPlatePoint() const {
    return nullptr;
}
engine::GameObject* Tray::GetNextPlate() const {
    return nullptr;
}
engine::GameObject* Tray::GetIfTrayHasTrueFood(const Food*) const {
    return nullptr;
}
engine::GameObject* Tray::GetIfTrayHasDirtyPlate() const {
    return nullptr;
}
void Tray::WorkerGettingPlate(engine::GameObject&) {}
engine::GameObject* Tray::PlateAt(size_t) const {
    return nullptr;
}
bool Tray::IsDishPlate(const engine::GameObject&) {
    return false;
}
const Food* Tray::DishOf(const engine::GameObject&) {
    return nullptr;
}
bool Tray::PlaceOnFreeSlot(engine::GameObject&, std::function<void()>) {
    return false;
}

}  // namespace game
