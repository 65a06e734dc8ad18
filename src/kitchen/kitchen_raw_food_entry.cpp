#include "kitchen/kitchen_raw_food_entry.h"

#include "frame/registries.h"
#include "kitchen/raw_food_area.h"
#include "kitchen/raw_food_entry.h"

namespace game {

std::function<RawFoodBox*()> KitchenRawFoodEntry::boxInHand;

RawFoodBox* KitchenRawFoodEntry::BoxInHand() {
    return boxInHand ? boxInHand() : nullptr;
}

bool KitchenRawFoodEntry::ConditionForFrame() {
    const RawFoodBox* box = BoxInHand();
    return box && box->IsRawFood();
}

void KitchenRawFoodEntry::Interact() {
    OnClick();
}

void KitchenRawFoodEntry::ButtonReleased() {
    StopHolding();
}

// A finger on the deposit point is a press like the interact button's, held until it lifts; like any
// direct touch it counts only on a framed station and not during a look swipe.
void KitchenRawFoodEntry::OnPointerDown(const engine::PointerEventData& /*event*/) {
    if (!IsFramed() || RotationActive()) return;
    OnClick();
}

void KitchenRawFoodEntry::OnPointerUp(const engine::PointerEventData& /*event*/) {
    StopHolding();
}

RawFoodEntry* KitchenRawFoodEntry::EntryFor(const RawFoodBox& box) const {
    const OrderItemData* data = box.Data();
    if (!data) return nullptr;
    RawFoodEntry* meat = meatRawFoodEntry.Get();
    if (meat && meat->rawFoodData == data) return meat;
    RawFoodEntry* pasta = pastaRawFoodEntry.Get();
    if (pasta && pasta->rawFoodData == data) return pasta;
    return nullptr;
}

void KitchenRawFoodEntry::OnClick() {
    RawFoodBox* box = BoxInHand();
    if (!box || !box->CoverIsOpen()) return;
    RawFoodEntry* entry = EntryFor(*box);
    if (!entry) return;
    // A second press while a hold runs (the button and a finger at once) keeps the one hold.
    StopHolding();
    entry->AddRawFood(*box);
    holdingCheck = StartRoutine(entry->HoldingClick(*this));
}

void KitchenRawFoodEntry::StopHolding() {
    if (holdingCheck.IsRunning()) StopRoutine(holdingCheck);
    holdingCheck = {};
}

bool KitchenRawFoodEntry::FoodAddable(RawFoodBox& box) {
    const RawFoodEntry* entry = EntryFor(box);
    if (!entry) return true;
    const RawFoodArea* area = entry->rawFoodArea.Get();
    return area && area->NewFoodAddable();
}

void KitchenRawFoodEntry::OnClickByWorker(RawFoodBox& box, engine::Transform& itemPoint, bool& takeable) {
    takeable = true;
    RawFoodEntry* entry = EntryFor(box);
    if (!entry) return;
    const RawFoodArea* area = entry->rawFoodArea.Get();
    if (area && area->NewFoodAddable()) {
        entry->FoodJumpsFromWorker(box, itemPoint);
    } else {
        takeable = false;
    }
}

}  // namespace game
