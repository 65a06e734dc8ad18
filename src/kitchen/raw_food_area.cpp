#include "kitchen/raw_food_area.h"

namespace game {
void RawFoodArea::OnCreate() {}
engine::GameObject* RawFoodArea::NextFoodPoint() const {
    return nullptr;
}
engine::GameObject* RawFoodArea::LastFoodPoint() const {
    return nullptr;
}
void RawFoodArea::OpenNewAddedRawFood() {}
void RawFoodArea::CloseRawFood() {}
void RawFoodArea::IncreaseRawFood() {}
void RawFoodArea::DecreaseRawFood() {}
void RawFoodArea::AddRawFood() {}
void RawFoodArea::RawFoodUsed() {}
void RawFoodArea::OpenRawFoodEntry() {}
void RawFoodArea::OpenRawFoodToPan() {}
void RawFoodArea::ShowSlot(int, bool) {}
}  // namespace game
