// SinkEntry: the sink. Holding the interact button (or a finger) on it washes the dirty plates on
// the player's tray one by one, one every 0.2 s; each jumps into the sink and goes back to the
// dirty plate pool, and the tray hides once it is empty.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class TrayManager;
class DirtyPlatePool;

class SinkEntry : public InteractableObject {
  public:
    static constexpr float kHoldStepSeconds = 0.2f;  // scaled time between two plates
    static constexpr float kJumpHeight = 0.25f;      // units
    static constexpr int kJumps = 1;
    static constexpr float kJumpSeconds = 1.0f;

    engine::RoutineHandle holdingCheck;              // the running hold, or none
    engine::Ref<TrayManager> tray;                   // the player's tray, after creation
    engine::Ref<DirtyPlatePool> dirtyPlatePool;      // after creation
    engine::Ref<engine::GameObject> plateJumpPoint;  // where plates land in the sink

    void OnStart() override;
    bool ConditionForFrame() override { return true; }
    void Interact() override { OnClick(); }
    void ButtonReleased() override { StopHolding(); }
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    void OnClick();
    void PlateJumps(engine::GameObject& plate);
    bool IsHolding() const;

  private:
    // Plates jumping into the sink: the tray hides only once the last of them has landed.
    int platesInFlight = 0;

    engine::Routine HoldingClick();
    void StopHolding();
    bool PlayerLooksAtSink() const;
};

}  // namespace game
