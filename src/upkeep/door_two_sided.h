// DoorTwoSided: an automatic door that swings away from whoever comes near, and BackDoor, the
// kitchen's back door, which is one with nothing added.
//
// A body entering the closed door's volume opens it away from itself: its coordinate on the axis
// across the doorway (x for X, z for Z) is compared with the door's own. With Plus a body at or
// below the door's coordinate fires "OpenOutside" and one above it "OpenInside"; Minus swaps them.
// When a body leaves an open door, a check runs kCloseDelaySeconds later and closes the door if
// nobody is around then; each leave restarts that wait, so the door closes kCloseDelaySeconds
// after the last body has left, never sooner.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

class DoorTwoSided : public engine::Component {
  public:
    enum class DoorTypes : int { X = 0, Z = 1 };
    enum class DoorDirections : int { Plus = 0, Minus = 1 };

    static constexpr int kOpenInsideTrigger = engine::Animator::StringToHash("OpenInside");
    static constexpr int kOpenOutsideTrigger = engine::Animator::StringToHash("OpenOutside");
    static constexpr int kCloseTrigger = engine::Animator::StringToHash("Close");
    static constexpr float kCloseDelaySeconds = 2.0f;  // scaled time
    static constexpr const char* kCheckForCloseDoor = "CheckForCloseDoor";
    static constexpr size_t kCharactersReserve = 32;  // bodies around a door at once, before the list grows

    bool doorIsOpen = false;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Collider>> charactersAround;  // one entry per enter
    DoorTypes doorType = DoorTypes::X;                            // the axis across the doorway
    DoorDirections doorDirections = DoorDirections::Plus;

    // Room for a crowd in the doorway, so that an enter in play allocates nothing.
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Closes the door if nobody is around.
    void CheckForCloseDoor();
    // The opening trigger for a body at `bodyPosition` (kOpenInsideTrigger or kOpenOutsideTrigger).
    int OpeningTrigger(engine::Vector3 bodyPosition) const;
    bool AnyoneAround() const;
};

class BackDoor : public DoorTwoSided {};

}  // namespace game
