// OvenBell: the bell on the preparation side. A ring asks the kitchen plate which dish it holds and,
// when one is recognised and the pass has a free slot, sends the plate to the pass. Every ring
// shakes the bell; the bell is not highlighted during the shake, so it cannot be rung again inside
// one. Rung by a tap of the player or by the chef.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace engine {
class AudioSource;
}

namespace game {

class OvenBell : public InteractableObject {
  public:
    static constexpr float kShakeSeconds = 0.5f;    // scaled time
    static constexpr float kShakeStrength = 15.0f;  // degrees
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    engine::Ref<engine::GameObject> bell;          // the model that shakes
    engine::Ref<engine::AudioSource> audioSource;  // its ring

    // Starts highlighted, so it can be tapped whenever it is shown.
    void OnCreate() override;
    bool ConditionForFrame() override { return true; }
    void Interact() override;

    // Whether a shake is running (the bell cannot be rung then).
    bool IsShaking() const { return shaking; }

  private:
    bool shaking = false;
};

}  // namespace game
