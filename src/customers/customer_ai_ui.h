// CustomerAIUI: the speech bubble over a customer's head (a complaint, a greeting).
// CustomerBubbleFollowHead keeps the bubble over the head as the pose moves it, turned to the
// player's camera so it reads from wherever the player stands.
#pragma once

#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace game {

class CustomerAIUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::Label> bubbleText;

    // Characters the bubble's text has room for from the start (the longest line fits), so that
    // opening it in play allocates nothing.
    static constexpr size_t kBubbleTextReserve = 64;

    // Counts down a timed bubble.
    void OnUpdate() override;

    void OpenBubbleWithText(std::string_view text);
    // The same, hidden again after `seconds` (scaled time).
    void OpenBubbleWithText(std::string_view text, float seconds);
    void CloseBubble();
    bool IsBubbleOpen() const;

  private:
    float hideIn = 0.0f;  // seconds left of a timed bubble; 0 = none
};

class CustomerBubbleFollowHead : public engine::Component {
  public:
    engine::Ref<engine::GameObject> head;  // the head to follow
    engine::Vector3 offset;                // from the head to the bubble, metres (world)

    // With a head: remembers the offset from it; then hides the bubble until it is opened.
    void OnCreate() override;
    // After the pose: over the head, facing the camera.
    void OnLateUpdate() override;
};

}  // namespace game
