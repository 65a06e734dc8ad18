// RawFoodToPan: the raw-food area's station on the cooking side. A tap sends the top item into
// the first pot or pan of `pans` that is in use and empty; the stations light themselves (never the
// look ray) whenever their area holds an item.
#pragma once

#include <vector>

#include "player/interactable_object.h"

namespace game {

class Pan;
class RawFoodArea;

class RawFoodToPan : public InteractableObject {
  public:
    // A raw item's flight into a pan: seconds, and units above the straight line.
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kJumpHeight = 0.2f;

    std::vector<engine::Ref<Pan>> pans;  // in the order they are filled
    engine::Ref<RawFoodArea> rawFoodArea;

    bool ConditionForFrame() override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void Interact() override;

    // Lit while the area holds at least one item.
    void CheckFoodCountToMakeThisInteractable();
    bool IsThereActiveAndEmptyPan() const;
    Pan* GetFirstActiveAndEmptyPan() const;
    void SendRawFoodToPan();
    // The chef's variant: the stove is switched on as soon as the item lands.
    void WorkerSendRawFoodToPan();

  private:
    void Send(bool pressStoveOnLanding);
};

}  // namespace game
