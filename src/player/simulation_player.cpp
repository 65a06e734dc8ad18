/*
 * Switches the player between free walking and a full-screen mode by setting flags on other
 * components: freeze on the movement controller, enabled on the look ray, and the visibility of
 * the clickable UI list. Taking control and giving it back are built from the same small switches,
 * each of which does nothing when its component is missing. A state change uses only one of them,
 * dropping the looked-at station, and leaves movement and the ray as they are.
 */
#include "player/simulation_player.h"

#include "engine/render/outline.h"
#include "frame/registries.h"
#include "player/clickable_ui_list.h"
#include "player/interactable_object.h"
#include "player/movement_controller.h"
#include "player/target_look_control.h"

namespace game {

void SimulationPlayer::OnCreate() {
    const engine::Transform& body = GetTransform();
    startingPosition = body.Position();
    startingEulerAngles = body.EulerAngles();
    if (SimulationPlayerComponents* holder = FromScene(&SceneRegistry::playerComponents)) {
        holder->RegisterPlayerMode(*this, *this);
    }
}

namespace {
ClickableUIList* ClickableUIs() {
    return FromScene(&SceneRegistry::uiComponents, &UIComponents::clickableUIList);
}
}  // namespace

void SimulationPlayer::TakePlayerControl() {
    CloseRayControl();
    NullLookingObject();
    StopControl();
    if (ClickableUIList* list = ClickableUIs()) list->CloseClickableUIs();
}

void SimulationPlayer::GivePlayerControlBack() {
    OpenControl();
    OpenRayControl();
    if (ClickableUIList* list = ClickableUIs()) list->OpenClickableUIs();
}

void SimulationPlayer::EnterState(States /*entered*/) {
    // The station looked at is judged again under the new mode on the ray's next frame: a mode
    // takes its outline off, free walking gives it back.
    NullLookingObject();
}

void SimulationPlayer::StopControl() {
    // The controller's update returns early while frozen, so _speed keeps its last value: frozen
    // at 4.0 it stays 4.0, and TouchContinues() refuses touches until ResetZero() or later updates
    // bring it to 0.
    if (MovementController* controller = movementController.Get()) controller->freeze = true;
}

void SimulationPlayer::OpenControl() {
    if (MovementController* controller = movementController.Get()) controller->freeze = false;
}

void SimulationPlayer::CloseRayControl() {
    if (TargetLookControl* ray = rayController.Get()) ray->SetEnabled(false);
}

void SimulationPlayer::OpenRayControl() {
    if (TargetLookControl* ray = rayController.Get()) ray->SetEnabled(true);
}

void SimulationPlayer::NullLookingObject() {
    TargetLookControl* ray = rayController.Get();
    if (!ray) return;
    if (InteractableObject* looking = ray->interactableObjectLooking.Get()) {
        // Bypasses CloseFrame(), so the interact button keeps the station's icon until something
        // else resets it.
        if (engine::Outline* outline = looking->outline.Get()) outline->SetEnabled(false);
    }
    ray->interactableObjectLooking.Reset();
}

}  // namespace game
