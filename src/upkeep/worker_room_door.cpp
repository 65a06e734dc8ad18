#include "upkeep/worker_room_door.h"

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
    // Hook point: StarManager.level is read here once star levels exist; until then every game is
    // at the starting level.
    return kStartingLevel;
}

void WorkerRoomDoor::SubscribeToStarGained() {
    // Hook point: CheckLevel subscribes to StarManager's star-gained event here (keeping the
    // subscription as a member), so the gain that reaches level 4 opens the door without a relaunch.
}

}  // namespace game
