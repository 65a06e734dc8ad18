#include "upkeep/take_open_close_board.h"

#include "engine/core/tween.h"
#include "engine/physics/collider.h"

namespace game {

void TakeOpenCloseBoard::Interact() {
    InteractableObject::Interact();
    engine::GameObject* carry = stackPoint.Get();
    // Once only: a second press during the flight would restart it.
    if (taken || !carry) return;
    taken = true;

    engine::Transform& sign = GetTransform();
    sign.SetParent(&carry->GetTransform());
    if (engine::Collider* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
    engine::tween::LocalJump(sign, kCarryOffset, kJumpHeight, kJumps, kMoveSeconds);
    engine::Ref<TakeOpenCloseBoard> self = this;
    engine::tween::LocalRotate(sign, engine::Vector3::Zero(), kMoveSeconds).OnComplete([self] {
        if (TakeOpenCloseBoard* board = self.Get()) board->Took();
    });
}

void TakeOpenCloseBoard::Took() {
    // Hook point: TakeOpenCloseBoardOnboarding.Took() (the onboarding step that waits for the
    // pick-up) is called here once the onboarding exists.
}

}  // namespace game
