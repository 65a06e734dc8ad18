// MoveInput: the move input of the player's body, read by the movement controller each frame.
//
// Two sources add up: the floating joystick (its output event is connected here by the scene) and,
// on desktop, W, A, S, D and the arrow keys. `move` is their sum with its length clamped to 1, so
// releasing the keys gives (0, 0) once no finger holds the joystick. Scripted play holds a stick
// vector through HoldStick/ReleaseStick, which stands in for the joystick's output.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

class MoveInput : public engine::Component {
  public:
    engine::Vector2 move;  // x sideways (right +), y forward (+); length at most 1
    bool sprint = false;
    bool jump = false;
    // Scales the walking speed by the length of `move`; off, any non-zero input walks at full speed.
    bool analogMovement = false;

    // The joystick's output (its touchZoneOutputEvent); the length is clamped to 1.
    void SetJoystick(engine::Vector2 value);
    // Keeps a subscription to a joystick output event for as long as this component lives.
    void ListenToJoystick(engine::Event<engine::Vector2>& output);

    // Scripted play: hold the stick at `value` (each axis -1..1) until ReleaseStick().
    void HoldStick(engine::Vector2 value) { SetJoystick(value); }
    void ReleaseStick() { SetJoystick(engine::Vector2::Zero()); }

    // Reads the keys of this frame and recomputes `move`. The movement controller calls it at the
    // start of its step, so the keys pressed this frame count this frame.
    void Refresh();

    engine::Vector2 Joystick() const { return joystick; }
    engine::Vector2 Keys() const { return keys; }

  private:
    engine::Vector2 joystick;
    engine::Vector2 keys;
    engine::Subscription joystickSubscription;
};

}  // namespace game
