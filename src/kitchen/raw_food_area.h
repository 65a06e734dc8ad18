// RawFoodArea: the raw pasta or raw meat waiting on the cooking side (KitchenComponents.rawMeatArea,
// rawPastaArea). The items shown are fixed slot objects switched on and off: slot i shows the
// (i+1)-th item, so slots 0 .. count-1 are shown and the rest hidden.
//
// Items flying in from a box are counted as `incoming` from the moment they leave the box until
// they land, so several flights at once never fill the area past its capacity.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace game {

class Pool;

class RawFoodArea : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> rawFoods;  // the slots, bottom of the stack first
    uint8_t currentRawFoodCount = 0;                        // items shown
    uint8_t rawFoodLimit = 0;                               // capacity: the slot count, taken at creation
    engine::Ref<engine::GameObject> rawFoodEntry;           // the station shown while outside the kitchen
    engine::Ref<engine::GameObject> rawFoodToPan;           // the station of the cooking side
    engine::Ref<Pool> rawFoodPool;                          // flying copies of this area's item
    uint8_t incoming = 0;                                   // items in flight towards the area (run time)

    // rawFoodLimit <- the slot count; every slot from the count on is hidden.
    void OnCreate() override;

    bool IsEmpty() const { return currentRawFoodCount == 0; }
    bool IsFull() const { return currentRawFoodCount + incoming >= rawFoodLimit; }
    // Room for one more item, counting the items already in flight.
    bool NewFoodAddable() const { return !IsFull(); }
    int CurrentFoodCount() const { return currentRawFoodCount; }
    // Where the next item will show (the slot at count + incoming); null when none is left.
    engine::GameObject* NextFoodPoint() const;
    // The top item's slot (count - 1); null when empty.
    engine::GameObject* LastFoodPoint() const;

    void OpenNewAddedRawFood();  // shows slot [count]
    void CloseRawFood();         // hides slot [count]
    void IncreaseRawFood();
    void DecreaseRawFood();
    // Shows slot [count], then count + 1; nothing when every slot is shown.
    void AddRawFood();
    // count - 1, then hides slot [count]; nothing when empty.
    void RawFoodUsed();

    void OpenRawFoodEntry();  // shows rawFoodEntry, hides rawFoodToPan
    void OpenRawFoodToPan();  // the reverse

  private:
    void ShowSlot(int index, bool shown);
};

}  // namespace game
