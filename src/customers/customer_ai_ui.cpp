/*
 * Shows, times and hides a customer's speech bubble, and keeps it placed over the head. One
 * countdown, hideIn, is shared by the open and close calls. Zero means no timer, so OnUpdate
 * leaves such a bubble alone.
 */
#include "customers/customer_ai_ui.h"

#include "customers/face_camera.h"
#include "engine/core/time.h"

namespace game {

void CustomerAIUI::OnUpdate() {
    if (hideIn <= 0.0f) return;
    hideIn -= engine::Time::DeltaTime();
    if (hideIn <= 0.0f) CloseBubble();
}

void CustomerAIUI::OpenBubbleWithText(std::string_view text) {
    // Drops the countdown of an earlier timed bubble, which would otherwise hide this one too
    // soon.
    hideIn = 0.0f;
    if (engine::Label* label = bubbleText.Get()) label->text.assign(text);
    if (engine::GameObject* b = bubble.Get()) b->SetActive(true);
}

void CustomerAIUI::OpenBubbleWithText(std::string_view text, float seconds) {
    OpenBubbleWithText(text);
    // Set after the plain overload, which zeroes hideIn; zero or negative seconds close the bubble
    // at once.
    hideIn = seconds > 0.0f ? seconds : 0.0f;
    if (hideIn == 0.0f) CloseBubble();
}

void CustomerAIUI::CloseBubble() {
    hideIn = 0.0f;
    if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
}

bool CustomerAIUI::IsBubbleOpen() const {
    const engine::GameObject* b = bubble.Get();
    return b && b->ActiveSelf();
}

void CustomerBubbleFollowHead::OnCreate() {
    if (const engine::GameObject* h = head.Get())
        offset = GetTransform().Position() - h->GetTransform().Position();
    GetGameObject().SetActive(false);
}

void CustomerBubbleFollowHead::OnLateUpdate() {
    engine::Transform& t = GetTransform();
    if (const engine::GameObject* h = head.Get()) t.SetPosition(h->GetTransform().Position() + offset);
    TurnToPlayerCamera(t);
}

}  // namespace game
