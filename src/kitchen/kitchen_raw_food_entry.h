// KitchenRawFoodEntry: the raw-food deposit point outside the kitchen. Holding the interact button
// (or a finger) on it with an open box of raw pasta or raw meat empties the box into the matching
// area: one item at the press, another every 0.2 s while the press and the look last.
#pragma once

#include <functional>

#include "engine/core/routine.h"
#include "player/interactable_object.h"

namespace game {

class RawFoodBox;
class RawFoodEntry;

class KitchenRawFoodEntry : public InteractableObject {
  public:
    engine::Ref<RawFoodEntry> meatRawFoodEntry;
    engine::Ref<RawFoodEntry> pastaRawFoodEntry;
    engine::RoutineHandle holdingCheck;  // the running hold, or none

    // The box the player carries, as the kitchen sees it; set by the folder that owns the boxes.
    // Empty or answering null: the player carries nothing the kitchen can use.
    static std::function<RawFoodBox*()> boxInHand;
    static RawFoodBox* BoxInHand();

    // Only with a raw-food box in hand.
    bool ConditionForFrame() override;
    void Interact() override;
    void ButtonReleased() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // The first item, then the hold (a closed box or another supply item does nothing).
    void OnClick();
    // Ends the hold, if one runs.
    void StopHolding();
    // For the stocker: true when the box belongs to neither area, else whether its area has room.
    bool FoodAddable(RawFoodBox& box);
    // For the stocker, one item a call; `takeable` false when the box's area is full.
    void OnClickByWorker(RawFoodBox& box, engine::Transform& itemPoint, bool& takeable);

    // The entry whose supply item the box holds, or null.
    RawFoodEntry* EntryFor(const RawFoodBox& box) const;
};

}  // namespace game
