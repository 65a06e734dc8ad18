#include "player/interact_button.h"

#include "engine/ui/graphics.h"

namespace game {

void InteractButton::SetActionImage(const engine::Sprite& sprite) {
    if (engine::Image* icon = image.Get()) icon->sprite = sprite;
    if (engine::GameObject* highlight = outline.Get()) highlight->SetActive(true);
}

void InteractButton::ResetActionImage() {
    if (engine::Image* icon = image.Get()) icon->sprite = startingSprite;
    if (engine::GameObject* highlight = outline.Get()) highlight->SetActive(false);
}

void InteractButton::Press() {
    if (IsPressed()) return;
    pressedBy = kScriptPointer;
    OnButtonDown.Raise();
}

void InteractButton::Release() {
    if (!IsPressed()) return;
    pressedBy = kNoPointer;
    OnButtonUp.Raise();
}

void InteractButton::OnPointerDown(const engine::PointerEventData& event) {
    if (IsPressed()) return;
    pressedBy = event.pointerId;
    OnButtonDown.Raise();
}

void InteractButton::OnPointerUp(const engine::PointerEventData& event) {
    if (pressedBy != event.pointerId) return;
    Release();
}

// Hidden while pressed, the button cannot hear the finger's up any more: it raises the up now, so
// every down is paired with one up and a hold station never keeps holding on its own.
void InteractButton::OnDisable() {
    Release();
}

}  // namespace game
