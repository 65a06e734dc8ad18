// CookedFoodArea: cooked pasta or cooked meat waiting on the preparation side
// (KitchenComponents.cookedMeatArea, cookedPastaArea). Fixed slot objects shown and hidden: slots
// 0 .. count-1 are shown.
//
// Items flying in from a pan are counted as `incoming` from the moment they leave the pan until
// they land, so two pans finishing at once never overfill the area: the second waits its turn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace game {

class CookedFoodToPlate;

class CookedFoodArea : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> cookedFoods;  // the slots
    engine::Ref<CookedFoodToPlate> cookedFoodToPlate;          // this area's base station
    uint8_t currentCookedFoodCount = 0;
    uint8_t cookedFoodLimit = 0;  // the slot count, taken at creation
    uint8_t incoming = 0;         // items in flight from the pans (run time)

    // cookedFoodLimit <- the slot count; every slot from the count on is hidden.
    void OnCreate() override;

    bool IsEmpty() const { return currentCookedFoodCount == 0; }
    bool IsFull() const { return currentCookedFoodCount + incoming >= cookedFoodLimit; }
    bool NewFoodAddable() const { return !IsFull(); }
    int CurrentFoodCount() const { return currentCookedFoodCount; }
    // Where the next flying item lands (the slot at count + incoming); null when none is left.
    engine::GameObject* NextFoodPoint() const;
    engine::GameObject* LastFoodPoint() const;  // the top item's slot; null when empty

    void OpenNewAddedCookedFood();  // shows slot [count]
    void CloseCookedFood();         // hides slot [count]
    void IncreaseCookedFood();
    void DecreaseCookedFood();

    // One item in: shows slot [count], count + 1, lets the sides re-check which stations show, and
    // lights the base station if it is visible. A return to a full area (every slot shown) is
    // dropped with a warning rather than counted past the slots.
    void AddCookedFood();
    // One item out: the top item's slot (then hidden, count - 1), or null when empty.
    engine::GameObject* GetCookedFood();

  private:
    void ShowSlot(int index, bool shown);
};

}  // namespace game
