/*
 * Hands out free slots on the pass, counts its plates and decides when slots accept a drop.
 * Whether a slot is free is read from its children, while the count moves only when callers change
 * it, so neither can stand in for the other while a plate is in flight.
 */
#include "kitchen/ordering_table_plate_area.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "kitchen/final_food_plate_entry.h"

namespace game {

// Unset slots are passed over, although TotalPlateCount still counts them.
engine::GameObject* OrderingTablePlateArea::NextPlatePoint() const {
    for (const auto& point : platePoints) {
        engine::GameObject* slot = point.Get();
        if (slot && slot->GetTransform().ChildCount() == 0) return slot;
    }
    return nullptr;
}

engine::GameObject* OrderingTablePlateArea::PlatePoint(uint8_t index) const {
    return index < platePoints.size() ? platePoints[index].Get() : nullptr;
}

void OrderingTablePlateArea::IncreasePlateCount() {
    if (currentPlateCount < TotalPlateCount()) ++currentPlateCount;
}

void OrderingTablePlateArea::DecreasePlateCount() {
    if (currentPlateCount > 0) --currentPlateCount;
}

// Plates are compared by address, so adding the same one twice leaves a single entry.
void OrderingTablePlateArea::AddFinalFood(engine::GameObject& plate) {
    const bool listed = std::any_of(allFinalFoodsOnScene.begin(), allFinalFoodsOnScene.end(),
                                    [&](const auto& p) { return p.Get() == &plate; });
    if (!listed) allFinalFoodsOnScene.emplace_back(&plate);
}

// The same pass clears out references that are no longer set.
void OrderingTablePlateArea::RemoveFinalFood(const engine::GameObject& plate) {
    std::erase_if(allFinalFoodsOnScene, [&](const auto& p) { return p.Get() == &plate || !p.IsSet(); });
}

void OrderingTablePlateArea::CloseItemAddingForSeconds(float seconds) {
    // A newer pause replaces a running one, so the slots reopen only after the latest.
    StopRoutine(closing);
    closing = StartRoutine(CloseItemAdding(seconds));
}

// A routine stopped during the wait never reaches the reopening line; the one that replaced it
// does that.
engine::Routine OrderingTablePlateArea::CloseItemAdding(float seconds) {
    SetSlotCollidersEnabled(false);
    co_await engine::WaitSeconds(seconds);
    SetSlotCollidersEnabled(true);
}

void OrderingTablePlateArea::SetSlotCollidersEnabled(bool enabled) {
    for (const auto& point : platePoints) {
        engine::GameObject* slot = point.Get();
        if (!slot) continue;
        const FinalFoodPlateEntry* entry = slot->GetComponent<FinalFoodPlateEntry>();
        // When the slot has an entry component, only that component's collider counts; if it is
        // unset, the slot is skipped.
        engine::Collider* collider = entry ? entry->collider.Get() : slot->GetComponent<engine::Collider>();
        if (!collider) continue;
        // A slot holding a plate keeps its collider off: only empty slots are drop stations.
        collider->SetEnabled(enabled && slot->GetTransform().ChildCount() == 0);
    }
}

}  // namespace game
