// SimulationPlayer: the hub on the player's body. It records which interaction mode the player is
// in and the pose the body had when the scene started, and offers the switches a full-screen mode
// uses to freeze movement and look and to stop the look ray.
//
// The mode runs on the character state machine (frame/state_machine.h): the owners of the modes
// (counter, placement, supply computer) change it only through SetState, and every station reads
// State() before it frames itself. Every change makes the look ray judge the station looked at
// again: entering a mode takes its outline off, returning to None frames it again.
//
// A full-screen panel takes the player over through PlayerMode (frame/player_mode.h), which the
// player implements and registers at its creation: CloseRayControl(), NullLookingObject(),
// StopControl() and the clickable UI groups hidden; leaving it, OpenControl(), OpenRayControl() and
// the groups shown again. Freezing never nests: the first OpenControl() unfreezes.
#pragma once

#include <string_view>

#include "engine/core/world.h"
#include "frame/player_mode.h"
#include "frame/state_machine.h"

namespace game {

class MovementController;
class TargetLookControl;

class SimulationPlayer : public engine::Component, public PlayerMode {
  public:
    // Written only by the owners of these modes (counter, placement, supply computer).
    enum class States : int {
        None = 0,                  // free walking; stations may show their frame
        EnteringServicePoint = 1,  // being moved to the counter
        InServicePoint = 2,        // standing at the counter screen
        InObjectPlacement = 3,     // the placement mode is open
        InOrderComputer = 4,       // the supply computer screen is open
    };
    static constexpr StateNames<States, 5> kStateNames = {"None", "EnteringServicePoint", "InServicePoint",
                                                          "InObjectPlacement", "InOrderComputer"};

    engine::Ref<engine::GameObject> stackParent;          // a carried box is placed under it
    engine::Ref<engine::GameObject> placementItemParent;  // the object being placed is held under it
    engine::Ref<MovementController> movementController;   // the body's movement controller
    engine::Ref<TargetLookControl> rayController;         // the per-frame look ray
    engine::Vector3 startingPosition;                     // the body's world position when the scene started
    engine::Vector3 startingEulerAngles;                  // its Euler angles then, degrees, each in [0, 360)

    void OnCreate() override;

    // Written only by the owners of the modes; starts at None.
    void SetState(States next) { machine.SetState(next); }
    States State() const { return machine.Current(); }
    std::string_view StateName() const { return machine.CurrentName(); }

    // Raises and clears the movement controller's freeze (also silences joystick and look).
    void StopControl();
    void OpenControl();
    // Switches the per-frame look ray off or on (the component's enabled flag).
    void CloseRayControl();
    void OpenRayControl();
    // Switches the outline of the station being looked at off and forgets it as the looked-at one;
    // the last-looked station stays recorded, so the ray closes its frame when it runs again.
    void NullLookingObject();

  protected:
    void TakePlayerControl() override;
    void GivePlayerControlBack() override;

  private:
    void EnterState(States entered);

    StateMachine<SimulationPlayer, States, 5> machine{*this, kStateNames, States::None, nullptr,
                                                      &SimulationPlayer::EnterState};
};

}  // namespace game
