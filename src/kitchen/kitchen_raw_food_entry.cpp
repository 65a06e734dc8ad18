#include "kitchen/kitchen_raw_food_entry.h"

namespace game {
std::function<RawFoodBox*()> KitchenRawFoodEntry::boxInHand;
RawFoodBox* KitchenRawFoodEntry::BoxInHand() {
    return boxInHand ? boxInHand() : nullptr;
}
bool KitchenRawFoodEntry::ConditionForFrame() {
    return false;
}
void KitchenRawFoodEntry::Interact() {}
void KitchenRawFoodEntry::ButtonReleased() {}
void KitchenRawFoodEntry::OnPointerDown(const engine::PointerEventData&) {}
void KitchenRawFoodEntry::OnPointerUp(const engine::PointerEventData&) {}
void KitchenRawFoodEntry::OnClick() {}
void KitchenRawFoodEntry::StopHolding() {}
bool KitchenRawFoodEntry::FoodAddable(RawFoodBox&) {
    return false;
}
void KitchenRawFoodEntry::OnClickByWorker(RawFoodBox&, engine::Transform&, bool& takeable) {
    takeable = true;
}
RawFoodEntry* KitchenRawFoodEntry::EntryFor(const RawFoodBox&) const {
    return nullptr;
}
}  // namespace game
