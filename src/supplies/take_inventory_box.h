// TakeInventoryBox: the station on a furniture box. Interacting takes the box into the inventory
// when a slot has room for its item ("Not enough slot." otherwise); the box leaves the box store.
// Looking at it shows the box label.
#pragma once

#include "player/interactable_object.h"

namespace game {

class InventoryItemData;

class TakeInventoryBox : public InteractableObject {
  public:
    static constexpr float kNoSlotWarningSeconds = 2.5f;
    static constexpr const char* kNoSlotWarning = "Not enough slot.";

    const InventoryItemData* data = nullptr;  // the furniture the box holds (catalogue-owned)

    bool ConditionForFrame() override;
    void OpenFrame() override;
    void CloseFrame() override;
    void Interact() override;
};

}  // namespace game
