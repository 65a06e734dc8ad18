/*
 * Both handlers read the look target afresh when their event arrives, so a release goes to the
 * station targeted at that moment, not to one remembered from the press. ListenTo connects them to
 * the button.
 */
#include "player/simulation_player_controller.h"

#include "player/interact_button.h"
#include "player/interactable_object.h"
#include "player/target_look_control.h"
#include "services/vibrations.h"

namespace game {

void SimulationPlayerController::OnClickInteractButton() {
    TargetLookControl* look = targetLookControl.Get();
    InteractableObject* station = look ? look->interactableObjectLooking.Get() : nullptr;
    if (!station) return;
    station->Interact();
    // Reached only when a station was targeted, so a press on nothing gives no pulse.
    Vibrations::Light(false);
}

void SimulationPlayerController::OnUpInteractButton() {
    TargetLookControl* look = targetLookControl.Get();
    if (InteractableObject* station = look ? look->interactableObjectLooking.Get() : nullptr) {
        station->ButtonReleased();
    }
}

void SimulationPlayerController::ListenTo(InteractButton& button) {
    downSubscription = button.OnButtonDown.Subscribe([this] { OnClickInteractButton(); });
    upSubscription = button.OnButtonUp.Subscribe([this] { OnUpInteractButton(); });
}

}  // namespace game
