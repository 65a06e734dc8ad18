// Two small stations that let walking and targeting be tried before the real stations of the
// kitchen and the dining room exist: a brass counter bell on the checkout counter that shakes and
// rings when used, and a floor lamp in the dining room that switches on and off. They follow the
// station protocol of InteractableObject (framed by the look ray, used with the interact button or
// a direct touch).
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "player/interactable_object.h"

namespace game {

class DemoBell : public InteractableObject {
  public:
    // The shake of the bell's body: a short ring, not a wobble.
    static constexpr float kShakeSeconds = 0.45f;                        // scaled time
    static constexpr engine::Vector3 kShakeDegrees{18.0f, 0.0f, 18.0f};  // tilt either way
    static constexpr float kShakeVibrato = 16.0f;                        // swings a second

    engine::Ref<engine::GameObject> body;   // the part that shakes (the collider stays still)
    engine::Ref<engine::AudioSource> ring;  // the bell's sound, played while sound effects are on

    bool ConditionForFrame() override { return true; }
    // Base first, then a shake (a shake still running lands first, so the body never drifts).
    void Interact() override;

    int RingCount() const { return rings; }
    bool IsShaking() const { return shake.IsActive(); }

  private:
    engine::TweenHandle shake;
    int rings = 0;
};

class DemoLamp : public InteractableObject {
  public:
    engine::Color litEmission = engine::Color(1.0f, 0.8f, 0.5f);  // the shade's glow while on (rgb)
    engine::Ref<engine::MeshRenderer> shade;                      // its material is made its own at creation
    engine::Ref<engine::GameObject> bulb;                         // shown while on
    bool isOn = true;

    bool ConditionForFrame() override { return true; }
    // Base creation, then the authored state applied.
    void OnCreate() override;
    // Base first, then the lamp switches.
    void Interact() override;
    void SetOn(bool on);
};

}  // namespace game
