/*
 * Carries a touch or a look through to a station's reaction: framing pairs the station's outline
 * with the icon on the shared interact button, and a direct touch passes through TouchContinues()
 * to the virtual Interact(). No framed flag is stored, because the outline's enabled state is the
 * flag. The player and the button are looked up in the scene registry on each call, and a step
 * whose object is not found is skipped.
 */
#include "player/interactable_object.h"

#include "engine/render/outline.h"
#include "frame/registries.h"
#include "player/interact_button.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"
#include "services/vibrations.h"

namespace game {

namespace {
// The colour of every station's frame.
constexpr engine::Color kFrameColor{0.0f, 1.0f, 0.0f, 1.0f};

SimulationPlayer* Player() {
    return FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript);
}

InteractButton* TheInteractButton() {
    return FromScene(&SceneRegistry::uiComponents, &UIComponents::interactButton);
}
}  // namespace

void InteractableObject::OnCreate() {
    if (!outline) outline = GetComponent<engine::Outline>();
    if (!outline) {
        if (engine::Transform* parent = GetTransform().Parent()) {
            outline = parent->GetGameObject().GetComponent<engine::Outline>();
        }
    }
    if (engine::Outline* o = outline.Get()) o->color = kFrameColor;
}

bool InteractableObject::IsFramed() const {
    const engine::Outline* o = outline.Get();
    return o && o->Enabled();
}

void InteractableObject::OpenFrame() {
    // Looked at from the counter, the supply computer or during placement: never framed.
    const SimulationPlayer* player = Player();
    // Only a player found in another state blocks the frame; with no player the station still
    // lights.
    if (player && player->State() != SimulationPlayer::States::None) return;
    if (engine::Outline* o = outline.Get()) o->SetEnabled(true);
    if (InteractButton* button = TheInteractButton()) button->SetActionImage(actionSprite);
}

void InteractableObject::CloseFrame() {
    if (engine::Outline* o = outline.Get()) o->SetEnabled(false);
    if (InteractButton* button = TheInteractButton()) button->ResetActionImage();
}

void InteractableObject::Interact() {
    // The outline is left alone, so IsFramed() stays true after this base step.
    if (InteractButton* button = TheInteractButton()) button->ResetActionImage();
}

void InteractableObject::TouchContinues() {
    if (!IsFramed()) return;
    if (RotationActive()) return;
    const SimulationPlayer* player = Player();
    // With no player or movement controller the speed check is skipped and the touch goes through.
    const MovementController* movement = player ? player->movementController.Get() : nullptr;
    // Exactly 0: the controller snaps its speed to 0 once the walk has died down.
    if (movement && movement->_speed != 0.0f) return;
    Vibrations::Light(false);
    Interact();
}

void InteractableObject::OnPointerDown(const engine::PointerEventData& /*event*/) {
    if (mouseClickDelayActive) {
        // The frame, rotation and speed checks run when the delay ends, not at the touch: a
        // station framed at 0 s but unframed by 0.1 s does nothing.
        Schedule(kTouchContinues, kTouchDelaySeconds, [this] { TouchContinues(); });
    } else {
        TouchContinues();
    }
}

}  // namespace game
