// StoveButton: the knob in front of a pan. It lights (tappable) from the moment a raw item lands
// in its pan until it is pressed; a press starts the pan cooking and turns the knob to green.
#pragma once

#include "player/interactable_object.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Pan;

class StoveButton : public InteractableObject {
  public:
    // Seconds the knob takes to turn; its yaw on (green) and off (red), degrees.
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kOnYaw = 90.0f;
    static constexpr float kOffYaw = 0.0f;

    engine::Ref<engine::MeshRenderer> lightRenderer;  // the knob's light
    engine::Ref<Pan> pan;

    bool ConditionForFrame() override { return false; }
    void Interact() override;

    void LightToGreen();
    void LightToRed();
    void CookingFinished() { LightToRed(); }
    void Activate() { OpenFrame(); }

  private:
    void Light(bool on);
};

}  // namespace game
