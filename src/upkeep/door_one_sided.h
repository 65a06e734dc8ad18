// DoorOneSided: an automatic door that swings one way. It opens when the first body enters its
// contact volume and closes the moment the last one has left; a new day starts with it shut.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

class DoorOneSided : public engine::Component {
  public:
    static constexpr int kOpenTrigger = engine::Animator::StringToHash("Open");
    static constexpr int kCloseTrigger = engine::Animator::StringToHash("Close");
    static constexpr size_t kCharactersReserve = 32;  // bodies inside at once, before the list grows

    // Bodies inside the contact volume, one entry per enter (a collider of a body or a character
    // controller).
    std::vector<engine::Ref<engine::Collider>> charactersAround;
    engine::Ref<engine::Animator> animator;
    bool doorIsOpen = false;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OpenDoor();
    void CloseDoor();
    // Whether any body is still inside (entries whose body is gone do not count).
    bool AnyoneAround() const;

  private:
    engine::Subscription closeOnDayStart;
};

}  // namespace game
