#include "kitchen/raw_food_entry.h"

namespace game {
void RawFoodEntry::AddRawFood(RawFoodBox&) {}
void RawFoodEntry::FoodJumps(RawFoodBox&) {}
void RawFoodEntry::FoodJumpsFromWorker(RawFoodBox&, engine::Transform&) {}
engine::Routine RawFoodEntry::HoldingClick(KitchenRawFoodEntry&) {
    co_return;
}
void RawFoodEntry::Fly(engine::Vector3, engine::Quaternion) {}
}  // namespace game
