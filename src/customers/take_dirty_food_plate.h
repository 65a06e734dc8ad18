// TakeDirtyFoodPlate: the station on a dirty plate a customer left at its seat. Taking it onto
// the tray frees the seat (it stays reserved until then). The plate is untargetable once on the
// tray; the sink takes it from there back to the dirty plate pool.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class Seat;
class Table;

class TakeDirtyFoodPlate : public InteractableObject {
  public:
    static constexpr float kTwoThingsSeconds = 3.0f;  // banner time of the box-in-hand refusal
    static constexpr float kTrayFullSeconds = 2.0f;
    static constexpr const char* kTwoThingsText = "You can't carry two things at the same time!";
    static constexpr const char* kTrayFullText = "Tray is full!";

    engine::Ref<Seat> seat;  // where the plate was left
    engine::Ref<Table> table;

    bool ConditionForFrame() override { return true; }
    // Base, then the player takes the plate onto the tray (refused with a box in hand or a full tray).
    void Interact() override;
    void MakeThisUnInteractable();  // layer 0
    void MakeThisInteractable();    // the interactable layer
};

}  // namespace game
