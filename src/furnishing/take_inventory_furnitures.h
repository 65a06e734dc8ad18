// TakeInventoryFurnitures: the station on a placed piece of furniture that takes it back into the
// inventory. The player holds the interact button (or a finger on the piece) for kHoldSeconds
// while the piece is framed; looking away or letting go first keeps it where it is. A full hold
// costs 1 energy and takes back the experience the placement gave.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class InventoryItemData;
class PlaceableInventory;

class TakeInventoryFurnitures : public InteractableObject {
  public:
    static constexpr float kHoldSeconds = 2.0f;     // seconds of the hold
    static constexpr int kEnergyCost = 1;           // energy one take-back costs
    static constexpr float kRefusalSeconds = 2.5f;  // "Not enough energy." / "Not enough slot."
    static constexpr float kInUseSeconds = 3.0f;    // "A customer using this."

    const InventoryItemData* data = nullptr;    // the kind this piece goes back as
    engine::Ref<PlaceableInventory> placeable;  // its placement component

    bool ConditionForFrame() override;
    void Interact() override;
    void ButtonReleased() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnUpdate() override;

    // The hold is complete: energy and room are checked, then the piece goes.
    void TakeInventory();
    // Refuses a piece in use; otherwise the piece leaves the restaurant and flies into the
    // inventory, the experience goes back and the energy is spent.
    void FurnitureDestroyingEffects();

  private:
    void StartHold();
    void StopHold();
};

}  // namespace game
