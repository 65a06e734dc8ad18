#include "player/move_input.h"

#include "engine/input/input.h"

namespace game {

namespace {
// The move input and each of its parts never exceed a unit vector: full speed.
constexpr float kMaxInputLength = 1.0f;

engine::Vector2 ReadMoveKeys() {
    using engine::Input;
    using engine::Key;
    engine::Vector2 keys;
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) keys.x += 1.0f;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) keys.x -= 1.0f;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) keys.y += 1.0f;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) keys.y -= 1.0f;
    // A diagonal is as fast as a straight line.
    return keys.ClampedLength(kMaxInputLength);
}
}  // namespace

void MoveInput::SetJoystick(engine::Vector2 value) {
    joystick = value.ClampedLength(kMaxInputLength);
    move = (joystick + keys).ClampedLength(kMaxInputLength);
}

void MoveInput::ListenToJoystick(engine::Event<engine::Vector2>& output) {
    joystickSubscription = output.Subscribe([this](engine::Vector2 value) { SetJoystick(value); });
}

void MoveInput::Refresh() {
    keys = ReadMoveKeys();
    move = (joystick + keys).ClampedLength(kMaxInputLength);
}

}  // namespace game
