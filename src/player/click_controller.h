// ClickController and ClickControllerForButtonInsideKitchen: world-space buttons with a collider
// (a stove's switch, a box's buttons). While such a button is pressed the on-screen movement and
// look controls (the player holder's `controller`) are hidden, so the finger's release lands on the
// button and not on the touch panels over it.
#pragma once

#include "engine/core/world.h"

namespace engine {
class Button;
class Collider;
}  // namespace engine

namespace game {

class OvenManager;
class SimulationPlayer;

class ClickController : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // its UI button, taken at creation

    void OnCreate() override;
    // The collider is on exactly while the button can be used.
    void OnUpdate() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

  private:
    engine::Ref<engine::Collider> collider;
};

// A button inside a kitchen side: the controls come back on release only if the player is not
// working in the kitchen (it keeps them hidden while the player stands at a side).
class ClickControllerForButtonInsideKitchen : public engine::Component {
  public:
    engine::Ref<OvenManager> ovenManager;
    engine::Ref<SimulationPlayer> player;
    // Whether the player works inside a kitchen side; set by the kitchen, which this folder cannot
    // see (unset: never).
    static inline bool (*playerUsesKitchen)() = nullptr;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

  private:
    // Whether the kitchen's usageStatus is Player.
    bool PlayerUsesKitchen() const;
};

// Shows or hides the on-screen movement and look controls.
void SetPlayerControlsShown(bool shown);

}  // namespace game
