// SimulationMovement: the floating joystick on the movement touch panel. The ring appears where
// the finger lands, the knob follows the finger inside it, and the output (sent through
// touchZoneOutputEvent to the move input) is the offset of the finger from where it landed, in the
// panel's canvas units, scaled down to length 1: under one unit of travel it is shorter than 1,
// beyond it a unit vector (the walk is either a creep or full speed).
//
// One finger drives the joystick; other fingers on the panel are passed over until it lifts.
// While the movement controller is frozen, downs and drags are ignored; the finger's up still
// releases the stick (zero output, ring hidden), so a finger lifted during a full-screen mode
// cannot leave the body walking once the mode closes. Hiding the panel releases it the same way.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {
class RectTransform;
}

namespace game {

class MovementController;

class SimulationMovement : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> joystickBG;      // the ring, hidden while no finger is down
    engine::Ref<engine::RectTransform> joystickHandle;  // the knob, a child of the ring
    engine::Vector2 inputVector;  // the knob's offset in ring radii per axis, length at most 1
    engine::Ref<engine::RectTransform> containerRect;     // the touch panel
    engine::Vector2 currentPointerPosition;               // the finger, panel-local canvas units
    engine::Vector2 pointerDownPosition;                  // where it landed, panel-local canvas units
    engine::Ref<MovementController> movementController;   // its freeze silences the joystick
    engine::Event<engine::Vector2> touchZoneOutputEvent;  // the move output, length at most 1

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // The finger now driving the joystick, or kNoPointer.
    static constexpr int kNoPointer = -1;
    int ActivePointer() const { return activePointer; }

  private:
    bool Frozen() const;
    void Release(bool hideRing);

    int activePointer = kNoPointer;
    bool hideRingOnEnable = false;
};

}  // namespace game
