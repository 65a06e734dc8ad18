// WorkerRoomDoor: the staff room's two-sided door, which works only from star level 4 on. Below it
// the door's contact volume is off (the door stays shut) and the level-required sign shows.
#pragma once

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "upkeep/door_two_sided.h"

namespace game {

class WorkerRoomDoor : public DoorTwoSided {
  public:
    // Levels up to this one keep the staff room shut.
    static constexpr int kLastLockedLevel = 3;
    static constexpr int kStartingLevel = 1;

    engine::Ref<engine::Collider> collider;       // its contact volume
    engine::Ref<engine::GameObject> levelCanvas;  // the level-required sign

    // Subscribes CheckLevel to the star gain and runs it once.
    void OnCreate() override;
    // Applies the current star level.
    void CheckLevel();
    // Above kLastLockedLevel: volume on, sign hidden; otherwise volume off, sign shown.
    void ApplyLevel(int level);

  private:
    // The star level (the starting level without a star manager), and its gains.
    static int CurrentStarLevel();
    void SubscribeToStarGained();
    engine::Subscription starGained;
};

}  // namespace game
