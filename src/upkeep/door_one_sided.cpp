/*
 * Opens the door when a body enters and shuts it when the last one leaves, using a list that gains
 * an entry per enter and loses one per exit. The open flag guards both moves, so repeated calls do
 * not fire the same trigger again.
 */
#include "upkeep/door_one_sided.h"

#include <algorithm>

#include "economy/day_night_cycle.h"
#include "upkeep/door_bodies.h"

namespace game {

void DoorOneSided::OnCreate() {
    charactersAround.reserve(kCharactersReserve);
    closeOnDayStart = DayNightCycle::dayStarted.Subscribe([this] { CloseDoor(); });
}

void DoorOneSided::OnTriggerEnter(engine::Collider& other) {
    charactersAround.emplace_back(&other);
    OpenDoor();
}

void DoorOneSided::OnTriggerExit(engine::Collider& other) {
    door_bodies::RemoveOne(charactersAround, other);
    // Checked after the removal, so the leaving body no longer counts.
    if (doorIsOpen && !AnyoneAround()) CloseDoor();
}

bool DoorOneSided::AnyoneAround() const {
    return door_bodies::AnyLeft(charactersAround);
}

void DoorOneSided::OpenDoor() {
    if (doorIsOpen) return;
    door_bodies::Fire(animator.Get(), kOpenTrigger, kCloseTrigger);
    doorIsOpen = true;
}

void DoorOneSided::CloseDoor() {
    if (!doorIsOpen) return;
    door_bodies::Fire(animator.Get(), kCloseTrigger, kOpenTrigger);
    doorIsOpen = false;
}

}  // namespace game
