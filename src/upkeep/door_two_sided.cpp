/*
 * Opens the door away from the body that enters while it is shut, and closes it after a delay.
 * Bodies arriving at an open door are only listed and do not change its side. The delayed check
 * looks at the list afresh, so someone who came back meanwhile keeps the door open until a later
 * exit starts another check.
 */
#include "upkeep/door_two_sided.h"

#include "upkeep/door_bodies.h"

namespace game {

void DoorTwoSided::OnCreate() {
    charactersAround.reserve(kCharactersReserve);
}

void DoorTwoSided::OnTriggerEnter(engine::Collider& other) {
    charactersAround.emplace_back(&other);
    if (doorIsOpen) return;
    // The chosen trigger is among those cleared too, which works because Fire resets before it
    // sets.
    door_bodies::Fire(animator.Get(), OpeningTrigger(other.GetTransform().Position()),
                      {kCloseTrigger, kOpenInsideTrigger, kOpenOutsideTrigger});
    doorIsOpen = true;
}

void DoorTwoSided::OnTriggerExit(engine::Collider& other) {
    door_bodies::RemoveOne(charactersAround, other);
    if (!doorIsOpen) return;
    CancelScheduled(kCheckForCloseDoor);
    Schedule(kCheckForCloseDoor, kCloseDelaySeconds, [this] { CheckForCloseDoor(); });
}

void DoorTwoSided::CheckForCloseDoor() {
    if (!doorIsOpen || AnyoneAround()) return;
    door_bodies::Fire(animator.Get(), kCloseTrigger, {kOpenInsideTrigger, kOpenOutsideTrigger});
    doorIsOpen = false;
}

int DoorTwoSided::OpeningTrigger(engine::Vector3 bodyPosition) const {
    const engine::Vector3 door = GetTransform().Position();
    const bool alongX = doorType == DoorTypes::X;
    const float body = alongX ? bodyPosition.x : bodyPosition.z;
    const float own = alongX ? door.x : door.z;
    const bool atOrBelow = body <= own;
    // With Plus and the door at 3, a body at 2 or exactly 3 counts as outside and one at 4 as
    // inside.
    const bool outside = doorDirections == DoorDirections::Plus ? atOrBelow : !atOrBelow;
    return outside ? kOpenOutsideTrigger : kOpenInsideTrigger;
}

bool DoorTwoSided::AnyoneAround() const {
    return door_bodies::AnyLeft(charactersAround);
}

}  // namespace game
