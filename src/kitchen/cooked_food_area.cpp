#include "kitchen/cooked_food_area.h"

namespace game {
void CookedFoodArea::OnCreate() {}
engine::GameObject* CookedFoodArea::NextFoodPoint() const {
    return nullptr;
}
engine::GameObject* CookedFoodArea::LastFoodPoint() const {
    return nullptr;
}
void CookedFoodArea::OpenNewAddedCookedFood() {}
void CookedFoodArea::CloseCookedFood() {}
void CookedFoodArea::IncreaseCookedFood() {}
void CookedFoodArea::DecreaseCookedFood() {}
void CookedFoodArea::AddCookedFood() {}
engine::GameObject* CookedFoodArea::GetCookedFood() {
    return nullptr;
}
void CookedFoodArea::ShowSlot(int, bool) {}
}  // namespace game
