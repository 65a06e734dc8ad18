/*
 * Switches the door's contact volume and its sign in opposite directions by star level. Creation
 * and every star gain run the same check, which reads the level afresh instead of counting gains.
 * Level 3 gives volume off and sign shown, level 4 the reverse; without a star manager level 1
 * applies.
 */
#include "upkeep/worker_room_door.h"

#include "economy/star_manager.h"
#include "frame/registries.h"

namespace game {

void WorkerRoomDoor::OnCreate() {
    SubscribeToStarGained();
    CheckLevel();
}

void WorkerRoomDoor::CheckLevel() {
    ApplyLevel(CurrentStarLevel());
}

void WorkerRoomDoor::ApplyLevel(int level) {
    const bool unlocked = level > kLastLockedLevel;
    if (engine::Collider* volume = collider.Get()) volume->SetEnabled(unlocked);
    if (engine::GameObject* sign = levelCanvas.Get()) sign->SetActive(!unlocked);
}

int WorkerRoomDoor::CurrentStarLevel() {
    const StarManager* stars = FromGame(&GameRegistry::starManager);
    return stars ? stars->level : kStartingLevel;
}

void WorkerRoomDoor::SubscribeToStarGained() {
    // The gain that reaches level 4 opens the door without a relaunch.
    starGained = StarManager::starGained.Subscribe([this] { CheckLevel(); });
}

}  // namespace game
