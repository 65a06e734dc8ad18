// RawFoodEntry: empties a carried box of raw pasta or raw meat into its area, one item at a time,
// each item a pooled copy flying from the hand to the next slot.
//
// RawFoodBox is what the kitchen needs of a product box. The boxes live in a folder above the
// kitchen, so they reach the kitchen through this interface and the hook
// KitchenRawFoodEntry::boxInHand, never by include.
#pragma once

#include "engine/core/world.h"

namespace game {

class KitchenRawFoodEntry;
class OrderItemData;
class RawFoodArea;

class RawFoodBox {
  public:
    virtual ~RawFoodBox() = default;
    virtual bool IsBoxEmpty() const = 0;
    virtual bool CoverIsOpen() const = 0;
    virtual bool IsRawFood() const = 0;             // its product type is RawFood
    virtual const OrderItemData* Data() const = 0;  // the supply item it holds
    virtual void CloseLastItem() = 0;               // hides the item on top
    virtual void LastItemSend() = 0;                // takes the item on top out of the box
    virtual void FindItem() = 0;                    // shows the new top item in the player's hand
};

class RawFoodEntry : public engine::Component {
  public:
    // Seconds between two items while the deposit point is held.
    static constexpr float kHoldStepSeconds = 0.2f;
    // Units above the straight line that a flying item rises.
    static constexpr float kJumpHeight = 0.25f;

    engine::Ref<RawFoodArea> rawFoodArea;
    const OrderItemData* rawFoodData = nullptr;  // the supply item whose boxes fill this area

    // One item from the player's box, unless the box is empty or the area has no room.
    void AddRawFood(RawFoodBox& box);
    // One item flies from the hand into the area (see the source for the steps).
    void FoodJumps(RawFoodBox& box);
    // The stocker's variant: the copy starts at `itemPoint` and the hand is not touched.
    void FoodJumpsFromWorker(RawFoodBox& box, engine::Transform& itemPoint);
    // The hold: another item every kHoldStepSeconds while `station` still holds the press and the
    // look. The box is read from the hand at every step, so a box put down mid-hold is never
    // touched again.
    engine::Routine HoldingClick(KitchenRawFoodEntry& station);

  private:
    // Sends a pooled copy from `from` to the area's next slot; it lands after the stack time.
    void Fly(engine::Vector3 from, engine::Quaternion rotation);
};

}  // namespace game
