/*
 * Hides the on-screen player controls while a world-space button is pressed and shows them again
 * on release. The kitchen variant first asks a hook whether the player is working there.
 * ClickController also checks its button every frame and makes the collider follow it.
 */
#include "player/click_controller.h"

#include "engine/physics/collider.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"

namespace game {

void SetPlayerControlsShown(bool shown) {
    if (engine::GameObject* controls =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::controller)) {
        controls->SetActive(shown);
    }
}

void ClickController::OnCreate() {
    button = GetComponent<engine::Button>();
    collider = GetComponent<engine::Collider>();
}

void ClickController::OnUpdate() {
    engine::Collider* c = collider.Get();
    const engine::Button* b = button.Get();
    if (!c || !b) return;
    const bool usable = b->IsInteractable();
    // The collider is switched only when the state differs, not on each frame.
    if (c->Enabled() != usable) c->SetEnabled(usable);
}

void ClickController::OnPointerDown(const engine::PointerEventData& /*event*/) {
    SetPlayerControlsShown(false);
}

void ClickController::OnPointerUp(const engine::PointerEventData& /*event*/) {
    SetPlayerControlsShown(true);
}

void ClickControllerForButtonInsideKitchen::OnPointerDown(const engine::PointerEventData& /*event*/) {
    SetPlayerControlsShown(false);
}

void ClickControllerForButtonInsideKitchen::OnPointerUp(const engine::PointerEventData& /*event*/) {
    if (!PlayerUsesKitchen()) SetPlayerControlsShown(true);
}

bool ClickControllerForButtonInsideKitchen::PlayerUsesKitchen() const {
    // An unset hook counts as no, so the controls then come back on release.
    return playerUsesKitchen && playerUsesKitchen();
}

}  // namespace game
