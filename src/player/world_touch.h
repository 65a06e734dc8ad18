// WorldTouch: lets a finger on the full-screen touch panels also touch the station under it.
//
// Rationale: the joystick panel and the look panel cover the whole screen, so the UI routing never
// hands a touch on to the colliders behind them. Stations still need their direct touch (tap a
// framed table to act on it), and they need it before the look panel marks the swipe as held: a
// station without the 0.1 s delay acts at the touch-down, while `rotationActive` is still false; a
// station with it acts 0.1 s later, only if the finger has lifted by then (a tap, not a swipe).
// So each panel passes its pointer-down here first: the main camera's ray through the finger
// (layers of its culling mask, triggers included, the player's own capsule skipped) picks the
// first collider, whose object's pointer components get OnPointerDown. The same object gets
// OnPointerUp when that finger lifts, wherever it is by then: from the panel's own pointer-up, or,
// when the panel was hidden meanwhile (pressing an on-object button hides the controls), from the
// raw input of the frame. Each finger is delivered exactly one up.
#pragma once

#include <array>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace game {

class WorldTouch : public engine::System {
  public:
    // After the input queue (-100) and the UI routing of the same phase.
    static constexpr int kOrder = 200;
    // Fingers tracked at once; further fingers touch nothing in the world.
    static constexpr int kMaxTouches = 10;
    // Pointer components on one touched object that hear a touch (more are passed over).
    static constexpr int kMaxHandlers = 16;

    static WorldTouch& Of(engine::World& world);

    int Order() const override { return kOrder; }
    void OnPhase(engine::FramePhase phase) override;

    // A finger went down on a touch panel: touch the first collider under it, if any.
    void Down(const engine::PointerEventData& event);
    // The finger lifted: the object it touched hears the up (nothing when it touched none).
    void Up(const engine::PointerEventData& event);
    // The object the finger is touching now, or null.
    engine::GameObject* Touched(int pointerId) const;

  private:
    struct Touch {
        bool used = false;
        int pointerId = 0;
        engine::Ref<engine::GameObject> target;
    };
    enum class Hook { Down, Up };
    void Deliver(engine::GameObject& target, Hook hook, const engine::PointerEventData& event);
    Touch* Find(int pointerId);

    std::array<Touch, kMaxTouches> touches;
    std::vector<engine::RaycastHit> hits;
};

}  // namespace game
