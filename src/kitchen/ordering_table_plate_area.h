// OrderingTablePlateArea: the pass, the shelf between kitchen and dining room where finished plates
// wait. Reached as KitchenComponents.orderingTablePlateArea (FoodComponents holds the same one).
//
// A slot holds a plate exactly when it has a child; `currentPlateCount` counts the plates standing
// on the pass (a plate flying in from the bell already counts, one put back from a tray counts once
// it has landed). `allFinalFoodsOnScene` lists every finished plate not yet served, on the pass or
// on any tray, in the order they were made.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace game {

class OrderingTablePlateArea : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> platePoints;  // slots in filling order
    std::vector<engine::Ref<engine::GameObject>> allFinalFoodsOnScene;
    uint8_t currentPlateCount = 0;

    // Every slot is taken by a standing or arriving plate.
    bool IsFull() const { return TotalPlateCount() == currentPlateCount; }
    // The first slot, in array order, without a plate; null when all are taken.
    engine::GameObject* NextPlatePoint() const;
    // Slot `index`, or null out of range.
    engine::GameObject* PlatePoint(uint8_t index) const;
    uint8_t TotalPlateCount() const { return static_cast<uint8_t>(platePoints.size()); }
    uint8_t CurrentPlateCount() const { return currentPlateCount; }
    void SetCurrentPlateCount(uint8_t count) { currentPlateCount = count; }
    // Never beyond the slot count nor below zero: a late tween cannot push the count out of range.
    void IncreasePlateCount();
    void DecreasePlateCount();
    const std::vector<engine::Ref<engine::GameObject>>& AllFinalFoodsOnScene() const {
        return allFinalFoodsOnScene;
    }
    // Adds a finished plate once; takes one out (served or thrown away).
    void AddFinalFood(engine::GameObject& plate);
    void RemoveFinalFood(const engine::GameObject& plate);

    // Disables every slot's collider for `seconds` (scaled time), then enables them all again.
    void CloseItemAddingForSeconds(float seconds);
    engine::Routine CloseItemAdding(float seconds);

  private:
    void SetSlotCollidersEnabled(bool enabled);

    engine::RoutineHandle closing;
};

}  // namespace game
